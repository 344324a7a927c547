#pragma once

#include "content/api/resources.h"
#include "engine/graphics/camera.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"
#include "platform/augmentation/observer.h"

namespace kestu::ar {

class AreaBehaviour;
class FrameBehaviour;
class SceneBehaviour;

struct KestuTrackableProperties {
    explicit KestuTrackableProperties(std::string triggerId = {}) : TriggerId(std::move(triggerId)), Origin("JOV") {}
    KestuTrackableProperties(std::string triggerId, std::string targetId)
        : TriggerId(std::move(triggerId)), TargetId(std::move(targetId)), Origin("CMS") {}

    std::string TriggerId;
    std::string TargetId;
    /// "JOV" for the web API, "CMS" for the legacy content server.
    std::string Origin;
};

/// One shown trigger. It fetches the trigger's scene and stages it: on the print or the anchor while that is tracked,
/// and otherwise in front of the camera, as large as fits.
class KestuTrackableHandler final : public platform::DefaultObserverEventHandler {
public:
    /// The one that shows the object, even while it has carried it over to the camera. Empty if there is none.
    static Ref<KestuTrackableHandler> Of(const SceneObject& object);

    /// With the observer on its own object; without one, it does nothing.
    void Initialize(KestuTrackableProperties properties);
    void Initialize(platform::Observer& observer, KestuTrackableProperties properties);

    const KestuTrackableProperties& Properties() const { return _properties; }
    const Ref<SceneObject>& AugmentationObject() const { return _augmentationObject; }
    /// Empty until the response has come.
    const Ref<SceneBehaviour>& Scene() const { return _sceneBehaviour; }
    bool IsTracked() const { return _isTracked; }
    bool IsAttachedToCamera() const { return _isAttachedToCamera; }

    void SetTrackableStatus(bool status) { status ? OnTrackingFound() : OnTrackingLost(); }

    /// The scale at which that width, with the padding, fills the view at the handler's distance.
    float GetPlacementScale(Vector2 objectSize) const;
    /// The distance from the camera at which the whole scene fits the screen.
    float GetStickDistance() const;

    Event<bool> OnTrackingStateChanged, AttachmentStateChanged;
    Event<Ref<AreaBehaviour>, Ref<FrameBehaviour>> OnAreaFrameChanged;

private:
    void LateUpdate() override { CheckStagedTrackableVisiblity(); }
    void OnDestroy() override;
    void OnTrackingFound() override;
    void OnTrackingLost() override;

    void SetTracked(bool tracked);
    void SetAttachedToCamera(bool attached);
    void OnTargetStatusChanged();

    void CreateAugmentationObject();
    void UpdateAugmentationScale();
    void AttachAugmentationToCamera();
    void DetatchAugmentationFromCamera();
    void Stage(SceneObject& parent, Vector3 position, Quaternion rotation);
    void CheckStagedTrackableVisiblity();
    bool IsTrackableVisible() const;

    Task<> GetTriggerResponse();
    void CreateSceneBehaviour(const content::Scene& scene);
    void RegisterTrackableView() const;

    KestuTrackableProperties _properties;
    Ref<platform::Observer> _observer;
    Ref<Camera> _camera;
    Ref<SceneObject> _augmentationObject, _augmentationObjectScaler;
    Ref<SceneBehaviour> _sceneBehaviour;
    Vector2 _trackableSize, _trackablePadding;
    Sequence _tweenSequence;
    bool _isPlaced = false;
    bool _isTracked = false;
    bool _isAttachedToCamera = false;
};

}  // namespace kestu::ar
