#include "platform/camera/camera_source.h"

#include <utility>

#include "engine/media/video_reader.h"
#include "platform/camera/images.h"

namespace kestu::platform {
namespace {

/// Larger frames would slow the tracker down, and show no more in a window.
constexpr int kMaxSide = 1280;

class WebcamSource final : public CameraSource {
public:
    WebcamSource(const std::filesystem::path& device, std::stop_token stop)
        : _reader(VideoDevice{device}, {.MaxSide = kMaxSide, .Stop = std::move(stop)}) {}

    bool IsLive() const override { return true; }

    std::optional<tracking::Frame> Capture(const Shot&) override {
        const auto picture = _reader.Next();
        if (!picture) throw MediaError("The camera has stopped.");
        return tracking::Frame{.Pixels = ToImage(picture->Pixels)};
    }

private:
    VideoReader _reader;
};

/// Past the start there is always one: a video without pictures throws as it opens, and a seek stops at the last.
VideoPicture NextPicture(VideoReader& reader) {
    std::optional<VideoPicture> picture = reader.Next();
    if (!picture) throw MediaError("The video has no picture to show.");
    return std::move(*picture);
}

class VideoSource final : public CameraSource {
public:
    explicit VideoSource(const std::filesystem::path& file) : _reader(file, {.MaxSide = kMaxSide}) {
        _passStart = -_next.Time;
    }

    std::optional<tracking::Frame> Capture(const Shot& shot) override {
        // After a stall it goes on from where it was, rather than decode all that was missed.
        constexpr double kMostLateness = 0.5;
        _passStart = std::max(_passStart, shot.Seconds - _next.Time - kMostLateness);

        std::optional<VideoPicture> due;
        while (_passStart + _next.Time <= shot.Seconds + kTimeStampRounding) due = std::exchange(_next, Following());
        return due ? std::optional(tracking::Frame{.Pixels = ToImage(due->Pixels)}) : std::nullopt;
    }

private:
    VideoPicture Following() {
        if (auto picture = _reader.Next()) return std::move(*picture);
        _reader.Seek(0);
        VideoPicture first = NextPicture(_reader);
        _passStart += std::max(0., _next.Time - first.Time) + 1 / _reader.Properties().FrameRate;
        return first;
    }

    VideoReader _reader;
    VideoPicture _next = NextPicture(_reader);
    double _passStart = 0;
};

class DeskSource final : public CameraSource {
public:
    explicit DeskSource(std::shared_ptr<const tracking::SimulatedDesk> desk) : _desk(std::move(desk)) {}

    std::optional<tracking::Frame> Capture(const Shot& shot) override {
        // Filming the desk takes half a core, and from the same place it looks the same.
        if (!_frame || shot.View != _last.View || shot.Size != _last.Size) {
            _frame = _desk->Render(shot.View, shot.Size.x, shot.Size.y, _number++);
            _last = shot;
        }
        return _frame;
    }

private:
    std::shared_ptr<const tracking::SimulatedDesk> _desk;
    unsigned _number = 0;
    Shot _last;
    std::optional<tracking::Frame> _frame;
};

}  // namespace

CameraOpener Webcam(std::filesystem::path device) {
    return [device = std::move(device)](std::stop_token stop) {
        return std::make_unique<WebcamSource>(device, std::move(stop));
    };
}

CameraOpener VideoFile(std::filesystem::path file) {
    return [file = std::move(file)](const std::stop_token&) { return std::make_unique<VideoSource>(file); };
}

CameraOpener Desk(std::function<Bitmap()> print) {
    using tracking::SimulatedDesk;
    auto laid = std::make_shared<std::shared_ptr<SimulatedDesk>>();
    return [print = std::move(print), laid = std::move(laid)](const std::stop_token&) {
        if (!*laid) {
            const tracking::Image picture = ToImage(print());
            *laid = picture.Empty() ? std::make_shared<SimulatedDesk>() : std::make_shared<SimulatedDesk>(picture);
        }
        return std::make_unique<DeskSource>(*laid);
    };
}

}  // namespace kestu::platform
