/*
 * Shows the camera's frames until the user takes a photo or a clip, then writes the file and hands
 * over its path. Update draws from _step and _frame, while the coroutine Capture moves _step on
 * and awaits the slow work in the background. A second press or a failing feed ends a clip by
 * setting _step to Saving, which RecordClip looks out for. Begin must come before the first
 * Update, which reads the feed it opens.
 */
#include "platform/desktop/capture/camera_sheet.h"

#include "engine/base/log.h"
#include "engine/data/description.h"
#include "engine/image/photo.h"
#include "engine/media/video_writer.h"
#include "engine/tasks/background.h"
#include "platform/camera/device_camera.h"
#include "platform/camera/images.h"
#include "platform/user_folders.h"

namespace kestu::platform {

void CameraSheet::Describe(Description<CameraSheet>& type) {
    type.Name("CameraSheet").Extends<DeviceSheet>();
    type.Field("preview", &CameraSheet::_preview);
    type.Field("previewShape", &CameraSheet::_previewShape);
    type.Field("statusLabel", &CameraSheet::_statusLabel);
    type.Field("shutter", &CameraSheet::_shutter);
    type.Field("photoMark", &CameraSheet::_photoMark);
    type.Field("recordMark", &CameraSheet::_recordMark);
    type.Field("stopMark", &CameraSheet::_stopMark);
    type.Operation("PressShutter", &CameraSheet::PressShutter);
}

void CameraSheet::Begin(const Request& request) {
    _request = request;
    _feed = DeviceCamera::Current().Open();
}

void CameraSheet::Update() {
    // A frame already shown is not converted again, and while saving the preview stands still.
    if (const auto frame = _feed->Latest(); frame != _frame && frame && _step != Step::Saving) {
        _frame = frame;
        if (!_preview->GetTexture())
            _preview->SetTexture(std::make_shared<Texture>(Bitmap(1, 1), TextureOptions{.Mipmaps = false}));
        Texture& picture = *_preview->GetTexture();
        picture.SetOpaquePixels(ToBitmap(frame->Pixels));
        _previewShape->AspectRatio = static_cast<float>(picture.Width()) / static_cast<float>(picture.Height());
        _preview->Owner().SetActive(true);
    }

    const auto failure = _feed->Failure();
    if (failure && _step == Step::Recording) _step = Step::Saving;  // What has been filmed is kept.
    if (failure) _statusLabel->SetText(failure->Message);
    // No frame, no shutter: SavePhoto and RecordClip use _frame without checking it.
    _shutter->SetActive(_frame && !failure && _step != Step::Saving);
    _photoMark->SetActive(_request.MaxSeconds == 0);
    _recordMark->SetActive(_request.MaxSeconds > 0 && _step == Step::Previewing);
    _stopMark->SetActive(_step == Step::Recording);
    // This comes last because Escape finishes the sheet and destroys its owner.
    DeviceSheet::Update();
}

void CameraSheet::PressShutter() {
    if (_step == Step::Previewing) {
        Capture();
    } else {
        // Ends a running clip; RecordClip checks _step both in its wait and in its loop.
        _step = Step::Saving;
    }
}

Routine CameraSheet::Capture() {
    const bool isClip = _request.MaxSeconds > 0;
    const auto file = UserFolders::Current().Cache / "camera" /
                      fmt::format("{}.{}", Clock::Current().Now().time_since_epoch().count(), isClip ? "mp4" : "jpg");
    // Set before the first co_await, so that another press cannot start a second Capture.
    _step = isClip ? Step::Recording : Step::Saving;
    try {
        create_directories(file.parent_path());
        co_await (isClip ? RecordClip(file) : SavePhoto(file));
    } catch (const std::exception& error) {
        LogError("The camera's file cannot be written: {}", error.what());
        _statusLabel->SetText("That couldn't be saved.");
        // The sheet stays open for another try, and the preview runs again.
        _step = Step::Previewing;
        co_return;
    }
    Finish(file);
}

Task<> CameraSheet::SavePhoto(std::filesystem::path file) {
    // The task holds the frame and copies of the rest, so it reads no member of the sheet from the
    // background.
    return RunInBackground([file = std::move(file), frame = _frame, maxSide = _request.MaxSide] {
        SaveImage(Shrunk(ToBitmap(frame->Pixels), maxSide), file, 92);
    });
}

Task<> CameraSheet::RecordClip(std::filesystem::path file) {
    const Vector2 filmed = _preview->GetTexture()->Size();
    // A picture is shrunk but never enlarged: 1280 by 960 with a MaxSide of 640 gives a factor of
    // 0.5, so 640 by 480 and a BitRate of 1536000.
    const Vector2Int size = filmed * std::min(1.f, static_cast<float>(_request.MaxSide) / std::max(filmed.x, filmed.y));
    const VideoFormat format{.Width = size.x, .Height = size.y, .BitRate = 5 * size.x * size.y};
    const auto writer =
        co_await RunInBackground([file, format] { return std::make_shared<VideoWriter>(file, format); });

    // One picture at a time: an encoder that falls behind loses frames instead of piling them up.
    const double start = Clock::Current().Time(Timeline::Unscaled);
    double seconds = 0;
    do {
        _statusLabel->SetText(fmt::format("{} s of {}", static_cast<int>(seconds), _request.MaxSeconds));
        const auto frame = _frame;
        co_await RunInBackground([writer, frame, seconds] { writer->AddPicture(ToBitmap(frame->Pixels), seconds); });
        // Update replaces _frame between checks; the test of _step ends the wait when no further
        // frame comes.
        co_await WaitUntil([&] { return _frame != frame || _step != Step::Recording; });
        seconds = Clock::Current().Time(Timeline::Unscaled) - start;
    } while (_step == Step::Recording && seconds < _request.MaxSeconds);

    // If the time limit ended the loop, _step is still Recording, and the shutter has to go while
    // the file is closed.
    _step = Step::Saving;
    co_await RunInBackground([writer] { writer->Finish(); });
}

}  // namespace kestu::platform
