#pragma once

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/tasks/task.h"
#include "platform/camera/camera_feed.h"

namespace kestu::platform {

class TrackingCamera;

enum class InitError { NONE, DEVICE_NOT_SUPPORTED, PERMISSION_ERROR, CAMERA_UNAVAILABLE };

/// Where a scene starts augmentation and hears of it. It is initialised once the device's camera has given a frame,
/// runs while the scene's `TrackingCamera` is enabled, and lets the camera go when that is destroyed.
class TrackingEngine final : public Object {
public:
    static TrackingEngine& Instance();

    /// Ends in `Initialized`. Does nothing if that is done or under way.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    bool IsRunning() const { return _isRunning; }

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
    bool _isInitialized = false;
    bool _isRunning = false;
};

}  // namespace kestu::platform
