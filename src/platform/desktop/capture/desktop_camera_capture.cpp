/*
 * Turns requests for a photo or a clip into a CameraSheet, with 0 seconds standing for a photo.
 * Both go through Open, which answers at once and leaves the result to the callback.
 */
#include "platform/desktop/capture/desktop_camera_capture.h"

#include "engine/image/codec.h"
#include "platform/camera/device_camera.h"
#include "platform/desktop/capture/camera_sheet.h"

namespace kestu::platform {

Permission DesktopCameraCapture::CheckPermission() {
    return DeviceCamera::Current().IsAccessDenied() ? Permission::Denied : Permission::Granted;
}

Permission DesktopCameraCapture::TakePicture(PathCallback callback, int maxSize) {
    // kAnySize is -1, so it falls back to kMaxImageSide.
    return Open(std::move(callback), maxSize > 0 ? maxSize : kMaxImageSide, 0);
}

Permission DesktopCameraCapture::RecordVideo(PathCallback callback, Quality quality, int maxSeconds) {
    // Indexed by Quality, in its order: Medium is 1 and gives 1280.
    constexpr std::array kLongerSides{640, 1280, 1920};
    return Open(std::move(callback), kLongerSides.at(static_cast<int>(quality)), maxSeconds);
}

Permission DesktopCameraCapture::Open(PathCallback callback, int maxSide, int maxSeconds) {
    if (Substitute) return Substitute(std::move(callback));
    const Permission permission = CheckPermission();
    // Begin follows at once, because the sheet needs its feed before its first Update. Without
    // permission the callback is not called.
    if (permission == Permission::Granted)
        DeviceSheet::Show<CameraSheet>("/device/camera_sheet", std::move(callback)).Begin({maxSide, maxSeconds});
    return permission;
}

void DesktopCameraCapture::OpenSettings() {
    DeviceSheet::Show("/device/camera_settings");
}

}  // namespace kestu::platform
