#pragma once

#include "engine/graphics/camera.h"
#include "platform/augmentation/observer.h"
#include "tracking/tracking_worker.h"

namespace kestu::platform {

enum class FocusMode { FOCUS_MODE_FIXED, FOCUS_MODE_CONTINUOUSAUTO };

/// The device in the room. Only the simulated desk knows where that is.
class DevicePoseObserver final : public Observer {
public:
    /// Moves the world's origin to where the device is now.
    void Recenter();
    /// Forgets the pose until the next frame brings one.
    void Reset();

private:
    friend class TrackingCamera;

    Vector3 _origin;
};

/// Makes the camera on its object see what the device's does: the picture behind the scene, the lens, and where they
/// are known the device's pose and a print's. A pose is always shown with the very frame that it was measured in.
class TrackingCamera final : public Component {
public:
    static void Describe(Description<TrackingCamera>& type);

    static bool SupportsAnchors();
    /// Returns whether the device took it. Those of a desktop focus by themselves or not at all.
    static bool SetFocusMode(FocusMode mode) { return mode == FocusMode::FOCUS_MODE_CONTINUOUSAUTO; }

    DevicePoseObserver& DevicePose() const { return *_devicePose; }
    /// The frame on show, or null.
    const std::shared_ptr<const tracking::Frame>& Frame() const { return _shown; }

    /// Looks for this picture in place of any other, from the moment that it is there, and keeps the target on it.
    void Track(Ref<ImageTarget> target, std::shared_future<std::shared_ptr<const tracking::Image>> picture);
    /// For whoever steps the clock, to wait for.
    tracking::TrackingWorker& Worker() const { return *_worker; }

private:
    void OnCreate() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void Show(const tracking::TrackedFrame& frame);
    void PlaceCamera() const;
    void FitLens() const;
    void LoseEverything() const;

    Ref<Camera> _camera;
    Ref<DevicePoseObserver> _devicePose;
    Ref<ImageTarget> _target;
    std::shared_ptr<tracking::TrackingWorker> _worker;
    std::shared_ptr<const tracking::Frame> _submitted, _shown;
    std::shared_future<std::shared_ptr<const tracking::Image>> _comingPicture;
    bool _hasTarget = false;
};

/// Puts an anchor in front of the device.
class MidAirPositioner final : public Component {
public:
    static void Describe(Description<MidAirPositioner>& type);

    /// The point counts in pixels from the middle of the view.
    void ConfirmAnchorPosition(Vector2 screenPoint);

private:
    void Update() override;

    Ref<MidAirAnchor> _anchor;
    float _distance = ImageTarget::kWidth;
    bool _isPlaced = false;
};

}  // namespace kestu::platform
