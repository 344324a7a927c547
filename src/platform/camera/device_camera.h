#pragma once

#include "engine/base/ambient.h"
#include "platform/camera/camera_feed.h"

namespace kestu::platform {

/// The device's camera: a webcam, a video file, or a print on a simulated desk. It is off until it is opened.
class DeviceCamera : public Ambient<DeviceCamera> {
public:
    /// A V4L2 device, a video file, or a JPEG or PNG to lay on the desk; empty leaves the desk bare. What is wrong with
    /// it shows as the feed's failure. An open feed goes on with the new source.
    void SetSource(const std::filesystem::path& source);
    /// The same for a picture in memory.
    void LayOnDesk(Bitmap print);

    /// All who hold it share one feed.
    std::shared_ptr<CameraFeed> Open();
    bool IsOpen() const { return !_feed.expired(); }
    /// Whether the user lacks the right to the device or file.
    bool IsAccessDenied() const;
    /// What went wrong, in a sentence that names the source.
    std::string Explain(const CameraFailure& failure) const;

    /// Then, and only then, frames have their `DevicePose`.
    bool IsDesk() const { return _isDesk; }
    bool IsBareDesk() const { return _isDesk && _printSize == Vector2Int(); }
    /// Where the user holds the camera over the desk. At first the whole print is in view.
    tracking::Viewpoint Viewpoint() const;
    void SetViewpoint(const tracking::Viewpoint& viewpoint) { _viewpoint = viewpoint; }
    /// Upright or on its side, as the screen is.
    static Vector2Int DeskFrameSize();

private:
    void Use(CameraOpener opener);
    void Start(CameraFeed& feed) const;
    void UseDesk(std::function<Bitmap()> print, Vector2Int size);

    std::filesystem::path _source;
    CameraOpener _opener = Desk([] { return Bitmap(); });
    bool _isDesk = true;
    Vector2Int _printSize;
    std::optional<tracking::Viewpoint> _viewpoint;
    std::weak_ptr<CameraFeed> _feed;
    std::shared_ptr<std::mutex> _turn = std::make_shared<std::mutex>();
};

}  // namespace kestu::platform
