/*
 * Loads one trigger's scene and keeps it on the tracked target or, while that is lost, in front of
 * the camera. Initialize builds an augmentation object, follows the observer's status and asks for
 * the response, from which the scene is then built under that object. Finding and losing the
 * target move the object between its own parent and the camera, both through Stage, which flies it
 * there over half a second. The trackable size feeds both the placement scale and the camera
 * distance, so it is updated before the scene is staged again.
 */
#include "ar/session/kestu_trackable_handler.h"

#include "account/api/authentication_manager.h"
#include "account/api/user_service.h"
#include "ar/runtime/scene_behaviour.h"
#include "ar/widgets/widget_looks.h"
#include "content/services/services.h"
#include "core/configuration/kestu_ar_configuration.h"
#include "core/configuration/kestu_configuration.h"
#include "core/managers/app_manager.h"
#include "core/managers/service_manager.h"
#include "engine/graphics/screen.h"
#include "engine/http/web_request.h"
#include "platform/augmentation/tracking_camera.h"

namespace kestu::ar {
namespace {

using core::ServiceManager;

constexpr float kStagingSeconds = 0.5f;
/// Stands up what lies on a print, to face the camera.
constexpr Vector3 kUpright{-90, 0, 0};

float PixelsPerDp() {
    // A screen that reports 0 dpi is taken as 96, which gives 0.6 pixels per dp; 320 dpi gives 2.
    const float dpi = Screen::Current().Dpi();
    return (dpi == 0 ? 96 : dpi) / 160;
}

/// Half of what the camera sees at a distance of 1.
Vector2 HalfViewOf(const Camera& camera) {
    const float height = std::tan(glm::radians(camera.FieldOfView) / 2);
    // The field of view is vertical, so the width follows from the aspect ratio: 90 degrees on a
    // 1000 by 2000 screen gives (0.5, 1).
    return {height * camera.PixelSize().x / camera.PixelSize().y, height};
}

/// Everything that is staged is scaled evenly.
void SetParentKeepingPose(SceneObject& object, SceneObject& parent) {
    // World scale along the x axis, which stands for all three. It has to be read before SetParent
    // changes the object's world matrix; an object at 2 going under a parent at 4 comes to a local
    // scale of 0.5.
    const auto scaleOf = [](const SceneObject& each) { return glm::length(each.GetTransform().LocalToWorld()[0]); };
    Transform& transform = object.GetTransform();
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    const float scale = scaleOf(object) / scaleOf(parent);
    object.SetParent(&parent);
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    transform.SetLocalScale(Bounded(Vector3(scale)));
}

std::string AsText(Vector3 vector) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", vector.x, vector.y, vector.z);
}

}  // namespace

Ref<KestuTrackableHandler> KestuTrackableHandler::Of(const SceneObject& object) {
    // The scene is asked first because its augmentation object may hang under the camera, where
    // the handler is no longer among the parents.
    const auto scene = object.GetComponentInParent<SceneBehaviour>();
    return scene && scene->Trackable() ? scene->Trackable() : object.GetComponentInParent<KestuTrackableHandler>();
}

void KestuTrackableHandler::Initialize(KestuTrackableProperties properties) {
    if (const auto observer = Owner().GetComponent<platform::Observer>()) Initialize(*observer, std::move(properties));
}

void KestuTrackableHandler::Initialize(platform::Observer& observer, KestuTrackableProperties properties) {
    const auto& config = core::KestuConfiguration::Instance().AR();
    _camera = Camera::Main();
    _observer = &observer;
    _trackableSize = config->SceneSize();
    _trackablePadding = config->ScenePadding();
    _properties = std::move(properties);
    // Decided before CreateAugmentationObject, which adds the scaler only for a mid-air anchor.
    // The object must in turn exist before the first status is handled, as both staging methods
    // return early without it.
    _isPlaced = static_cast<bool>(_observer.As<platform::MidAirAnchor>());

    CreateAugmentationObject();
    OnTargetStatusChanged();
    observer.StatusChanged.Add(this, &KestuTrackableHandler::OnTargetStatusChanged);
    Log("Kestu Trackable Handler -> Init with {}", FullTypeName(typeid(observer)));
    GetTriggerResponse();
}

void KestuTrackableHandler::OnDestroy() {
    if (_observer) _observer->StatusChanged.RemoveAll(this);
    // The tween is stopped before the object it moves goes. That object is destroyed explicitly
    // because it may sit under the camera and would then outlive the owner.
    _tweenSequence.Kill();
    if (_augmentationObject) _augmentationObject->Destroy();
    DefaultObserverEventHandler::OnDestroy();
}

void KestuTrackableHandler::OnTargetStatusChanged() {
    const auto [status, info] = _observer->Status();
    Log("Kestu Trackable Handler -> On Target Status Changed: {}, {} ", EnumName(status), EnumName(info));
    // Extended tracking, where the target itself may be out of sight, is enough for a mid-air
    // anchor but not for a print.
    SetTrackableStatus(status == platform::PoseStatus::TRACKED ||
                       (status == platform::PoseStatus::EXTENDED_TRACKED && _isPlaced));
}

void KestuTrackableHandler::OnTrackingFound() {
    Log("Kestu Trackable Handler -> Trackable Found");
    SetTracked(true);
    DetatchAugmentationFromCamera();
}

void KestuTrackableHandler::OnTrackingLost() {
    Log("Kestu Trackable Handler -> Trackable Lost");
    SetTracked(false);
    AttachAugmentationToCamera();
}

void KestuTrackableHandler::SetTracked(bool tracked) {
    if (std::exchange(_isTracked, tracked) != tracked) OnTrackingStateChanged.Raise(tracked);
}

void KestuTrackableHandler::SetAttachedToCamera(bool attached) {
    if (std::exchange(_isAttachedToCamera, attached) == attached) return;
    Log("Trackable attached to camera: {}", TrueOrFalse(attached));
    AttachmentStateChanged.Raise(attached);
}

void KestuTrackableHandler::CreateAugmentationObject() {
    SceneObject* parent = &Owner();
    // A mid-air trackable gets an extra parent that holds the placement scale, so that the
    // augmentation object itself can rest at a local scale of 1, which is what Stage aims for.
    if (_isPlaced) {
        parent = &SceneObject::Create("AugmentationScaler " + _properties.TriggerId, parent, TransformKind::Plain);
        _augmentationObjectScaler = parent;
        UpdateAugmentationScale();
        parent->GetTransform().SetLocalEulerAngles(kUpright);
        Log("Kestu Trackable Handler -> Augmentation Scaler Scale: {}", AsText(parent->GetTransform().LocalScale()));
    }
    _augmentationObject = &SceneObject::Create("Augmentation " + _properties.TriggerId, parent, TransformKind::Plain);
    Log("Kestu Trackable Handler -> Augmentation Scale: {}", AsText(_augmentationObject->GetTransform().LocalScale()));
}

void KestuTrackableHandler::UpdateAugmentationScale() {
    if (!_augmentationObjectScaler) return;
    _augmentationObjectScaler->GetTransform().SetLocalScale(Bounded(Vector3(GetPlacementScale(_trackableSize))));
}

float KestuTrackableHandler::GetPlacementScale(Vector2 objectSize) const {
    const float distance = glm::distance(GetTransform().Position(), _camera->GetTransform().Position());
    // Picks the scale at which the padded width fills the view at the trackable's distance. With a
    // visible width of 2 there and a padded width of 4, the scale is 0.5.
    return 2 * distance * HalfViewOf(*_camera).x / (objectSize.x + _trackablePadding.x * PixelsPerDp());
}

float KestuTrackableHandler::GetStickDistance() const {
    constexpr float kBarHeight = 64;
    const Vector2 unsafe = Screen::Current().SafeArea().Min * Vector2(1, 0.5f);
    const Vector2 needed = _trackableSize + PixelsPerDp() * (_trackablePadding + Vector2(0, kBarHeight)) + unsafe;
    // For each axis, the distance at which the needed length just fills the view; the larger one
    // lets both fit. Needing (4, 6) with a half view of (0.5, 1) gives 4 and 3, so 4.
    const Vector2 distances = needed / 2.f / HalfViewOf(*_camera);
    return std::max(distances.x, distances.y);
}

void KestuTrackableHandler::AttachAugmentationToCamera() {
    if (!_augmentationObject || !_camera) return;
    Stage(_camera->Owner(), {0, 0, GetStickDistance()}, FromEuler(kUpright));
    SetAttachedToCamera(true);
}

void KestuTrackableHandler::DetatchAugmentationFromCamera() {
    if (!_augmentationObject) return;
    Stage(_augmentationObjectScaler ? *_augmentationObjectScaler : Owner(), {}, {});
    SetAttachedToCamera(false);
}

void KestuTrackableHandler::Stage(SceneObject& parent, Vector3 position, Quaternion rotation) {
    // An earlier flight is stopped first, or it would go on writing to the same transform. The
    // pose is kept across the change of parent, so the new flight starts where the object is seen.
    _tweenSequence.Kill();
    SetParentKeepingPose(*_augmentationObject, parent);

    Transform& transform = _augmentationObject->GetTransform();
    // The start rotation is captured after the change of parent, as it is local to the new one;
    // the tween itself only runs a share from 0 to 1.
    const auto turn = [from = transform.LocalRotation(), rotation](Transform& target, float share) {
        target.SetLocalRotation(glm::slerp(from, rotation, share));
    };
    _tweenSequence = Sequence::Create();
    for (const Tween& tween : {Tween::LocalPosition(transform, position, kStagingSeconds),
                               Tween::To(
                                   transform, [](Transform&) { return 0.f; }, turn, 1, kStagingSeconds),
                               Tween::LocalScale(transform, Vector3(1), kStagingSeconds)}) {
        _tweenSequence.Insert(0, tween.SetEase(TweenEase::InOutCubic));
    }
    // With nothing on show there is no flight to see, and the scene should not appear in the middle of one.
    if (!_sceneBehaviour || _sceneBehaviour->Areas().empty()) _tweenSequence.Complete();
}

void KestuTrackableHandler::CheckStagedTrackableVisiblity() {
    if (!_isPlaced || !_camera) return;
    const bool visible = IsTrackableVisible();
    SetTracked(visible);
    // Moves the object only when its place no longer fits what is seen, so repeated checks do not
    // restart a flight.
    if (visible && _isAttachedToCamera) {
        Log("Kestu Trackable Handler -> Staged Trackable is now visible.");
        DetatchAugmentationFromCamera();
    } else if (!visible && !_isAttachedToCamera) {
        Log("Kestu Trackable Handler -> Staged Trackable is no longer visible.");
        AttachAugmentationToCamera();
    }
}

bool KestuTrackableHandler::IsTrackableVisible() const {
    constexpr double kMargin = 0.15;
    if (!platform::TrackingCamera::SupportsAnchors()) return false;
    const Vector3 seen = _camera->WorldToScreen(GetTransform().Position());
    const Vector2 viewport = Vector2(seen) / _camera->PixelSize();
    // A margin of 15% beyond each edge still counts: on a width of 1000 pixels, from -150 to 1150.
    // A point behind the camera has a negative z and is out whatever its x and y.
    const auto isInView = [](double share) { return share >= -kMargin && share <= 1 + kMargin; };
    return seen.z >= 0 && isInView(viewport.x) && isInView(viewport.y);
}

Task<> KestuTrackableHandler::GetTriggerResponse() {
    const auto responses = ServiceManager::GetService<content::IResponseService>();
    const bool isLegacy = _properties.Origin != "JOV";
    std::shared_ptr<content::Scene> scene;
    try {
        scene = co_await (isLegacy ? responses->GetLegacyResponse(_properties.TriggerId, _properties.TargetId)
                                   : responses->GetResponse(_properties.TriggerId));
    } catch (const WebRequestError& error) {
        // The error ends here: the scene stays null, so after the dialog nothing is built and no
        // view is registered.
        core::AppManager::SetView(
            error.Status == 404
                ? core::ViewRequest::ConfirmationDialog(
                      "Response Not Found", "The requested response couldn't be found or is not currently available.")
                : core::ViewRequest::ConfirmationDialog(
                      "Error", "Something went wrong.  Please check your network connection or try again later."));
    }
    if (!scene) co_return;
    CreateSceneBehaviour(*scene);
    if (!isLegacy) RegisterTrackableView();
}

void KestuTrackableHandler::CreateSceneBehaviour(const content::Scene& scene) {
    const auto document = scene.Data ? scene.Data : std::make_shared<content::SceneData>();
    _trackableSize = Vector2(platform::ImageTarget::kWidth);
    if (!document->Areas.empty()) {
        const content::AreaData& first = *document->Areas.front();
        // Leaves room for the first area and its offset to either side: size (2, 3) at (-1, 0.5)
        // comes to (3, 3.5). Further areas do not count.
        _trackableSize = Bounded(first.Size) + glm::abs(Bounded(first.Position));
    }
    // Staged for its size before it is built, for the same reason that an empty one does not fly.
    UpdateAugmentationScale();
    OnTargetStatusChanged();

    _sceneBehaviour =
        core::KestuConfiguration::Instance().AR()->GetSceneTemplate().Instantiate(_augmentationObject.Get());
    // Added before Initialize, which can build the areas inside the call, so that their first
    // changes are passed on too.
    _sceneBehaviour->OnAreaFrameChanged.Add(this,
                                            [this](const Ref<AreaBehaviour>& area, const Ref<FrameBehaviour>& frame) {
                                                OnAreaFrameChanged.Raise(area, frame);
                                            });
    _sceneBehaviour->Initialize(_properties.TriggerId, document, this);
}

void KestuTrackableHandler::RegisterTrackableView() const {
    // Reached only after the scene behaviour has been set up, and not for a legacy response.
    if (_properties.TriggerId.empty() || !account::AuthenticationManager::IsAuthenticated()) return;
    ServiceManager::GetService<account::IUserService>()->AddHistory(_properties.TriggerId);
}

}  // namespace kestu::ar
