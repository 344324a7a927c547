/*
 * Answers single questions about a video, opening the file afresh for each: a demuxer is enough
 * for the properties, while a thumbnail needs a reader that decodes.
 */
#include "engine/media/video_file.h"

#include "engine/media/ffmpeg/demuxer.h"
#include "engine/media/media_error.h"
#include "engine/media/video_reader.h"

namespace kestu::inline engine {

VideoProperties ReadVideoProperties(const std::filesystem::path& file) {
    return ffmpeg::Demuxer(file).Properties();
}

Bitmap MakeVideoThumbnail(const std::filesystem::path& file, int maxSide, double seconds) {
    VideoReader reader(file, {.MaxSide = maxSide});
    // A new reader already stands at the start, so zero needs no seek.
    if (seconds > 0) reader.Seek(seconds);
    std::optional<VideoPicture> picture = reader.Next();
    if (!picture) throw MediaError("The video has no picture to show.");
    return std::move(picture->Pixels);
}

}  // namespace kestu::inline engine
