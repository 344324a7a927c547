/*
 * Each update hands the feed's newest frame to the tracking worker and shows whatever the worker
 * has finished. The result carries its own source frame, so the backdrop, the camera's pose and
 * the target all come from one moment, even if the feed has moved on. The engine must be
 * initialised first, and it is set running only once a frame is on show, or at once if there is no
 * feed.
 */
#include "platform/augmentation/tracking_camera.h"

#include "engine/data/description.h"
#include "engine/scene/transform.h"
#include "engine/tasks/background.h"
#include "platform/augmentation/tracking_engine.h"
#include "platform/camera/device_camera.h"
#include "platform/camera/images.h"

namespace kestu::platform {
namespace {

Vector3 ToVector(const tracking::Vector& vector) {
    return {vector.X, vector.Y, vector.Z};
}

Vector3 PositionOf(const tracking::Pose& pose) {
    // The tracker's lengths count in print widths, so 0.5 becomes 150 units here.
    return ToVector(pose.Position) * ImageTarget::kWidth;
}

Quaternion RotationOf(const tracking::Pose& pose) {
    // The three vectors are the matrix's columns, the images of the x, y and z axes. They must
    // stay in this order and perpendicular, or the quaternion is no rotation.
    return glm::quat_cast(glm::mat3(ToVector(pose.Right), ToVector(pose.Up), ToVector(pose.Forward)));
}

}  // namespace

void DevicePoseObserver::Recenter() {
    // The position already has the old origin taken off. With a measured x of 500 and an origin of
    // 200 the device stands at 300; adding that makes the origin 500, and the next placing puts it
    // at 0.
    _origin += GetTransform().Position();
}

void DevicePoseObserver::Reset() {
    _origin = {};
    SetStatus({PoseStatus::NO_POSE, StatusInfo::INITIALIZING});
}

void TrackingCamera::Describe(Description<TrackingCamera>& type) {
    type.Name("TrackingCamera");
    type.Field("camera", &TrackingCamera::_camera);
}

bool TrackingCamera::SupportsAnchors() {
    return DeviceCamera::Current().IsDesk();
}

void TrackingCamera::Track(Ref<ImageTarget> target,
                           std::shared_future<std::shared_ptr<const tracking::Image>> picture) {
    _target = std::move(target);
    // An empty future means that nothing is to be looked for, which is how `Update` ends a search.
    _hasTarget = picture.valid();
    // Not a moment longer on the one before.
    _worker->SetTarget(nullptr);
    _comingPicture = std::move(picture);
}

void TrackingCamera::OnCreate() {
    _worker = std::make_shared<tracking::TrackingWorker>();
    _devicePose = &Owner().AddComponent<DevicePoseObserver>();
    TrackingEngine::Instance()._mainCamera = this;
}

void TrackingCamera::Update() {
    TrackingEngine& engine = TrackingEngine::Instance();
    if (!engine.IsInitialized()) return;
    // A picture without a target has nothing to move, so its search ends. This also clears
    // `_hasTarget`, so it happens once.
    if (_hasTarget && !_target) Track(nullptr, {});
    if (_comingPicture.valid() && _comingPicture.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        try {
            // The future is emptied before `get` can throw, so a broken one is not asked again in
            // the next update.
            _worker->SetTarget(std::exchange(_comingPicture, {}).get());
        } catch (const std::future_error&) {
            // The engine is going, and with it the decoder.
        }
    }

    // Without a camera it runs all the same, with nothing to see.
    if (!engine._feed) return engine.SetRunning(true);
    // A new frame is a new pointer, so this comparison keeps one frame from being submitted twice.
    if (const auto frame = engine._feed->Latest(); frame && frame != _submitted) _worker->Submit(_submitted = frame);
    if (const auto tracked = _worker->Take()) Show(*tracked);
    if (engine._feed->Failure()) LoseEverything();
    if (!_shown) return;
    // Repeated even without a new frame, so that a changed origin or view size shows at once.
    PlaceCamera();
    FitLens();
    engine.SetRunning(true);
}

void TrackingCamera::OnDisable() {
    LoseEverything();
    TrackingEngine::Instance().SetRunning(false);
}

void TrackingCamera::OnDestroy() {
    TrackingEngine::Instance().Deinitialize();
    // It may be in the middle of a search, which the frame should not wait for.
    Workers::Current().Submit([worker = std::exchange(_worker, {})]() mutable { worker.reset(); });
}

void TrackingCamera::OnApplicationPause(bool paused) {
    TrackingEngine::Instance().Paused.Raise(paused);
}

void TrackingCamera::Show(const tracking::TrackedFrame& frame) {
    _shown = frame.Source;
    Bitmap pixels = ToBitmap(_shown->Pixels);
    if (!_camera->Backdrop) {
        _camera->Backdrop =
            std::make_shared<Texture>(Bitmap(1, 1), TextureOptions{.Readable = false, .Mipmaps = false});
    }
    _camera->Backdrop->SetOpaquePixels(std::move(pixels));

    // Comes before the target, whose pose is relative to the camera and is turned into a world
    // pose through this transform.
    PlaceCamera();
    _devicePose->SetStatus(_shown->DevicePose ? kTracked : TargetStatus());
    if (!_target) return;
    if (frame.Seen) {
        const Transform& lens = GetTransform();
        _target->GetTransform().SetPosition(lens.ToWorld(PositionOf(frame.Seen->Print)));
        _target->GetTransform().SetRotation(lens.Rotation() * RotationOf(frame.Seen->Print));
    }
    // A print out of sight loses its status but keeps its last place.
    _target->SetStatus(frame.Seen ? kTracked : TargetStatus());
}

void TrackingCamera::PlaceCamera() const {
    const auto& pose = _shown->DevicePose;
    if (!pose) return;
    GetTransform().SetPosition(PositionOf(*pose) - _devicePose->_origin);
    GetTransform().SetRotation(RotationOf(*pose));
}

/// The picture covers the screen, and so loses either its sides or its top and bottom.
void TrackingCamera::FitLens() const {
    const Vector2 picture(_shown->Pixels.Width(), _shown->Pixels.Height());
    const Vector2 fill = _camera->PixelSize() / picture;
    // A 1280 x 720 picture in a 1280 x 960 view gives a fill of (1, 1.33) and so shows (0.75, 1):
    // the full height, and the width without an eighth at either side.
    const Vector2 shown = fill / std::max(fill.x, fill.y);
    _camera->BackdropUv = {(1.f - shown) / 2.f, shown};

    const float halfWidth = std::tan(glm::radians(static_cast<float>(_shown->FieldOfView)) / 2);
    // The frame's angle spans its width, the camera's spans the visible height. At 90 degrees the
    // half width is 1, times 720 / 1280 is 0.5625, which with the full height on show makes about
    // 58.7 degrees.
    _camera->FieldOfView = 2 * glm::degrees(std::atan(halfWidth * picture.y / picture.x * shown.y));
}

void TrackingCamera::LoseEverything() const {
    // May run in every update after a failure, as `SetStatus` raises nothing for an unchanged
    // status.
    if (_target) _target->SetStatus({});
    if (_devicePose) _devicePose->SetStatus({});
}

void MidAirPositioner::Describe(Description<MidAirPositioner>& type) {
    type.Name("MidAirPositioner");
    type.Field("anchor", &MidAirPositioner::_anchor);
    type.Field("distance", &MidAirPositioner::_distance);
}

void MidAirPositioner::ConfirmAnchorPosition(Vector2 screenPoint) {
    const Ref<Camera> camera = Camera::Main();
    _anchor->GetTransform().SetPosition(camera->ScreenToWorld({camera->PixelSize() / 2.f + screenPoint, _distance}));
    _isPlaced = true;
    // Gives the anchor its status now rather than in the next update.
    Update();
}

void MidAirPositioner::Update() {
    const auto& camera = TrackingEngine::Instance().MainCamera();
    if (_isPlaced && camera) _anchor->SetStatus(camera->DevicePose().Status());
}

}  // namespace kestu::platform
