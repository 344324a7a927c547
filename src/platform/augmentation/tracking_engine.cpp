/*
 * Opens the device's camera and waits, frame by frame, for its first picture or its failure, then
 * raises `Initialized` either way. `TrackingCamera` switches it between running and stopped and
 * deinitialises it, after which it can be initialised afresh.
 */
#include "platform/augmentation/tracking_engine.h"

#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/tasks/wait.h"
#include "platform/camera/device_camera.h"

namespace kestu::platform {

TrackingEngine& TrackingEngine::Instance() {
    return Statics::Get<TrackingEngine>();
}

void TrackingEngine::Initialize() {
    if (!_feed && !_isInitialized) OpenCamera();
}

std::optional<CameraFailure> TrackingEngine::Failure() const {
    return _feed ? _feed->Failure() : _openFailure;
}

Task<> TrackingEngine::OpenCamera() {
    // Held weakly, so that this wait does not keep the camera open after `Deinitialize`.
    const std::weak_ptr<CameraFeed> opened = _feed = DeviceCamera::Current().Open();
    const auto isAbandoned = [&] { return !_feed || _feed != opened.lock(); };
    co_await NextFrame();
    co_await WaitUntil([&] { return isAbandoned() || _feed->Failure() || _feed->Latest(); });
    if (isAbandoned() || _isInitialized) co_return;

    InitError error = InitError::NONE;
    if (auto failure = _feed->Failure()) {
        LogWarning("{}", DeviceCamera::Current().Explain(*failure));
        const bool denied = failure->What == CameraFailure::Kind::AccessDenied;
        error = denied ? InitError::PERMISSION_ERROR : InitError::CAMERA_UNAVAILABLE;
        // Kept before the feed is dropped, since `Failure` has only this copy to go by afterwards.
        _openFailure = std::move(failure);
        _feed = nullptr;
    }
    _isInitialized = true;
    Initialized.Raise(error);
}

void TrackingEngine::SetRunning(bool running) {
    // Setting the same state again raises nothing, so it may be called in every update.
    if (std::exchange(_isRunning, running) != running) (running ? Started : Stopped).Raise();
}

void TrackingEngine::Deinitialize() {
    _isInitialized = false;
    _feed = nullptr;
    _openFailure.reset();
}

}  // namespace kestu::platform
