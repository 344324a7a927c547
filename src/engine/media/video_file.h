#pragma once

#include <filesystem>
#include <string>

#include "engine/image/bitmap.h"
#include "engine/media/media_error.h"

// These block, are safe on any thread, and throw MediaError for a file that is no video.

namespace kestu::inline engine {

struct VideoProperties {
    /// As stored, before `Rotation`.
    int Width = 0, Height = 0;
    /// Degrees clockwise that turn the stored picture upright: 0, 90, 180 or 270.
    int Rotation = 0;
    /// In seconds; 0 if the file does not say.
    double Duration = 0;
    double FrameRate = 0;
    /// Such as "h264" and "aac". A video without sound has no `SoundCodec`.
    std::string VideoCodec, SoundCodec;
};

VideoProperties ReadVideoProperties(const std::filesystem::path& file);

/// The picture shown at that time, upright, and shrunk if a side would exceed `maxSide`.
Bitmap MakeVideoThumbnail(const std::filesystem::path& file, int maxSide, double seconds = 0);

}  // namespace kestu::inline engine
