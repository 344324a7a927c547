#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

#include "engine/media/media_source.h"
#include "engine/media/sound.h"
#include "engine/media/video_file.h"

namespace kestu::inline engine {

/// Time stamps are rounded, at worst to this many seconds.
constexpr double kTimeStampRounding = 1e-3;

struct VideoPicture {
    /// Opaque.
    Bitmap Pixels;
    /// When it is shown, in seconds from the start.
    double Time = 0;
};

struct ReadingOptions {
    /// Turns the pictures by the video's rotation.
    bool Upright = true;
    /// Larger pictures are shrunk to this.
    int MaxSide = 4096;
    /// Is given the sound, a little ahead of the pictures, from inside `Next`. Without it, none is decoded.
    std::function<void(TimedSound)> Listener;
    /// Cuts a wait for the network or a camera short, with a MediaError.
    std::stop_token Stop;
};

/// Decodes a video picture by picture. It blocks, on any one thread at a time, and throws MediaError.
class VideoReader {
public:
    explicit VideoReader(const MediaSource& source, ReadingOptions options = {});
    ~VideoReader();

    const VideoProperties& Properties() const;
    /// Nothing at the end. A video without a single picture throws.
    std::optional<VideoPicture> Next();
    /// The next picture will be the one shown at that time, or the last one.
    void Seek(double seconds);

private:
    class State;
    std::unique_ptr<State> _state;
};

}  // namespace kestu::inline engine
