#pragma once

#include <filesystem>
#include <memory>

#include "engine/image/bitmap.h"
#include "engine/media/media_error.h"
#include "engine/media/sound.h"
#include "engine/media/video_format.h"

namespace kestu::inline engine {

/// Makes an MP4 file of pictures and, if wanted, sound. It blocks, on any one thread at a time, and throws MediaError.
/// The file is removed again unless `Finish` succeeds.
class VideoWriter {
public:
    struct Extras {
        bool HasSound = false;
        /// See VideoProperties.
        int Rotation = 0;
    };

    VideoWriter(const std::filesystem::path& file, const VideoFormat& format, Extras extras);
    VideoWriter(const std::filesystem::path& file, const VideoFormat& format) : VideoWriter(file, format, {}) {}
    ~VideoWriter();

    /// The next frame, stretched to the format's size.
    void AddPicture(const Bitmap& picture);
    /// The frame for that time since the start. It is dropped if that time has a frame already.
    void AddPicture(const Bitmap& picture, double seconds);
    /// Continues the sound, in pieces of any length.
    void AddSound(const Samples& samples);
    void Finish();

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace kestu::inline engine
