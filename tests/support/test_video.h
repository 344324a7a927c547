#pragma once

#include <filesystem>

#include "engine/math/vector.h"
#include "engine/media/video_writer.h"

namespace kestu::test {

struct TestVideo {
    Vector2Int Size{160, 96};
    double Seconds = 1;
    int FrameRate = 30;
    /// Silence for the first half, then a tone.
    bool HasSound = true;
    int Rotation = 0;
};

/// Writes an MP4 file, and makes its folder. As stored, each frame is red at the top left and blue at the top right,
/// and its lower half tells its number.
void WriteTestVideo(const std::filesystem::path& file, const TestVideo& video = {});
/// The number, up to 255, of a frame of such a video, at any size.
int FrameNumberOf(const Bitmap& picture);

/// A loud, even tone.
Samples Tone(double seconds);

}  // namespace kestu::test
