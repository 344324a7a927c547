/*
 * Chooses what serves as the camera and keeps the opener for it. A path is tried as a picture to
 * lay on the desk, then as a device, and otherwise as a video. The open feed is held only weakly,
 * so it closes with its last holder; while it lives, a change of source restarts it in place, and
 * its holders keep a valid pointer.
 */
#include "platform/camera/device_camera.h"

#include <cerrno>
#include <fstream>

#include <fmt/format.h>
#include <unistd.h>

#include "engine/graphics/screen.h"
#include "engine/image/codec.h"

namespace kestu::platform {
namespace {

/// Nothing unless the file starts like a JPEG or a PNG. It reads no more than a header can take: the file may be a
/// film.
std::optional<Vector2Int> PictureSize(const std::filesystem::path& file) {
    // Keeps devices out, which must not be read from here just to find out what they are.
    if (std::error_code ignored; !is_regular_file(file, ignored)) return std::nullopt;
    std::string head(4 << 20, '\0');
    // Cut to what was really read; a file that cannot be opened leaves it empty.
    head.resize(std::ifstream(file, std::ios::binary).read(head.data(), std::ssize(head)).gcount());
    try {
        const ImageInfo info = InspectImage(head);
        return Vector2Int(info.Width, info.Height);
    } catch (const ImageError&) {
        return std::nullopt;
    }
}

}  // namespace

void DeviceCamera::SetSource(const std::filesystem::path& source) {
    if (source.empty()) return LayOnDesk({});
    // Set before `Use`, which may start a feed at once and then checks the access to this very
    // path.
    _source = source;
    if (const auto size = PictureSize(source)) return UseDesk([source] { return LoadImage(source); }, *size);

    _isDesk = false;
    // By its name too, so that a webcam may be plugged in later.
    std::error_code ignored;
    Use(source.string().starts_with("/dev/") || is_character_file(source, ignored) ? Webcam(source)
                                                                                   : VideoFile(source));
}

void DeviceCamera::LayOnDesk(Bitmap print) {
    _source.clear();
    const Vector2Int size = print.Empty() ? Vector2Int() : Vector2Int(print.Width(), print.Height());
    // The opener is copied at each start, and the shared pointer keeps the pixels from being
    // copied along with it.
    UseDesk([print = std::make_shared<const Bitmap>(std::move(print))] { return *print; }, size);
}

void DeviceCamera::UseDesk(std::function<Bitmap()> print, Vector2Int size) {
    _isDesk = true;
    _printSize = size;
    Use(Desk(std::move(print)));
}

void DeviceCamera::Use(CameraOpener opener) {
    _opener = std::move(opener);
    if (const auto feed = _feed.lock()) Start(*feed);
}

std::shared_ptr<CameraFeed> DeviceCamera::Open() {
    auto feed = _feed.lock();
    // A failed feed falls through and is started again as the same object, so others who hold it
    // get frames again too.
    if (feed && !feed->Failure()) return feed;
    if (!feed) _feed = feed = std::make_shared<CameraFeed>();
    Start(*feed);
    return feed;
}

void DeviceCamera::Start(CameraFeed& feed) const {
    // The reason is settled now but counts only if the source fails before its first frame.
    feed.Start(_opener, _turn, IsAccessDenied() ? CameraFailure::Kind::AccessDenied : CameraFailure::Kind::Unavailable);
}

bool DeviceCamera::IsAccessDenied() const {
    // `errno` means something only after `access` has failed, hence the order. A missing file
    // gives another error and counts as unavailable.
    return !_source.empty() && access(_source.c_str(), R_OK) != 0 && errno == EACCES;
}

std::string DeviceCamera::Explain(const CameraFailure& failure) const {
    // Named once: most reasons name it already.
    const bool named = _source.empty() || failure.Message.find(_source.string()) != std::string::npos;
    const std::string camera = named ? "The camera" : fmt::format("The camera {}", _source.string());
    switch (failure.What) {
        case CameraFailure::Kind::AccessDenied:
            return fmt::format("The camera {} can't be opened: Kestu may not read it.", _source.string());
        case CameraFailure::Kind::Lost: return fmt::format("{} has stopped: {}", camera, failure.Message);
        case CameraFailure::Kind::Unavailable: break;
    }
    return fmt::format("{} can't be opened: {}", camera, failure.Message);
}

tracking::Viewpoint DeviceCamera::Viewpoint() const {
    const Vector2Int size = DeskFrameSize();
    // The height in print widths: 1000 x 1500 pixels give 1.5. A bare desk has size 0 and takes 1,
    // which avoids dividing by zero.
    const double printHeight = _printSize.x > 0 ? static_cast<double>(_printSize.y) / _printSize.x : 1;
    return _viewpoint.value_or(tracking::Viewpoint::Overview(printHeight, size.x, size.y));
}

Vector2Int DeviceCamera::DeskFrameSize() {
    const Vector2Int screen = Screen::Current().Size();
    // A square screen counts as upright.
    return screen.x > screen.y ? Vector2Int(1280, 720) : Vector2Int(720, 1280);
}

}  // namespace kestu::platform
