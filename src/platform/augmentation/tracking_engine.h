#pragma once

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/tasks/task.h"
#include "platform/camera/camera_feed.h"

namespace kestu::platform {

class TrackingCamera;

enum class InitError { NONE, DEVICE_NOT_SUPPORTED, PERMISSION_ERROR, CAMERA_UNAVAILABLE };

/// Where a scene starts augmentation and hears of it. It is initialised once the device's camera has given a frame, or
/// has failed to open: then it runs blind, so that a scene asked for by name still shows, and the failure is raised
/// with `Initialized`. It runs while the scene's `TrackingCamera` is enabled, and lets the camera go when that is
/// destroyed.
class TrackingEngine final : public Object {
public:
    static TrackingEngine& Instance();

    /// Ends in `Initialized`. Does nothing if that is done or under way.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    bool IsRunning() const { return _isRunning; }
    /// Why there is no picture, if the camera could not be opened or has stopped.
    std::optional<CameraFailure> Failure() const;

    /// Empty while no scene has one.
    const Ref<TrackingCamera>& MainCamera() const { return _mainCamera; }

    Event<InitError> Initialized;
    Event<> Started, Stopped;
    Event<bool> Paused;

private:
    friend class TrackingCamera;

    Task<> OpenCamera();
    void SetRunning(bool running);
    void Deinitialize();

    Ref<TrackingCamera> _mainCamera;
    std::shared_ptr<CameraFeed> _feed;
    std::optional<CameraFailure> _openFailure;
    bool _isInitialized = false;
    bool _isRunning = false;
};

}  // namespace kestu::platform
