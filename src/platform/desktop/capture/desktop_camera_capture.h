#pragma once

#include <functional>

#include "platform/capture.h"

namespace kestu::platform {

/// Takes photos and clips with the `DeviceCamera`, in a preview of the application's own.
class DesktopCameraCapture final : public CameraCapture {
public:
    Permission CheckPermission() override;
    Permission TakePicture(PathCallback callback, int maxSize) override;
    Permission RecordVideo(PathCallback callback, Quality quality, int maxSeconds) override;
    /// A desktop has no such page, so it says how access is given there.
    void OpenSettings() override;

    /// When set, it answers in place of the camera.
    std::function<Permission(PathCallback)> Substitute;

private:
    Permission Open(PathCallback callback, int maxSide, int maxSeconds);
};

}  // namespace kestu::platform
