#pragma once

#include "engine/canvas/label.h"
#include "engine/canvas/raw_image.h"
#include "engine/layout/aspect_ratio_fitter.h"
#include "engine/scene/routine.h"
#include "platform/camera/camera_feed.h"
#include "platform/desktop/capture/device_sheet.h"

namespace kestu::platform {

/// A preview of the camera, with a shutter button. What it takes goes to the cache folder.
class CameraSheet final : public DeviceSheet {
public:
    struct Request {
        int MaxSide;
        /// Above 0, it records a clip of at most that length, without sound.
        int MaxSeconds = 0;
    };

    static void Describe(Description<CameraSheet>& type);

    void Begin(const Request& request);

private:
    enum class Step { Previewing, Recording, Saving };

    void Update() override;
    void PressShutter();
    Routine Capture();
    Task<> SavePhoto(std::filesystem::path file);
    Task<> RecordClip(std::filesystem::path file);

    Ref<RawImage> _preview;
    Ref<AspectRatioFitter> _previewShape;
    Ref<Label> _statusLabel;
    Ref<SceneObject> _shutter, _photoMark, _recordMark, _stopMark;

    Request _request{};
    Step _step = Step::Previewing;
    std::shared_ptr<CameraFeed> _feed;
    std::shared_ptr<const tracking::Frame> _frame;
};

}  // namespace kestu::platform
