#include "engine/media/video_file.h"

#include "engine/media/ffmpeg/demuxer.h"
#include "engine/media/video_reader.h"

namespace kestu::inline engine {

VideoProperties ReadVideoProperties(const std::filesystem::path& file) {
    return ffmpeg::Demuxer(file).Properties();
}

Bitmap MakeVideoThumbnail(const std::filesystem::path& file, int maxSide, double seconds) {
    VideoReader reader(file, {.MaxSide = maxSide});
    if (seconds > 0) reader.Seek(seconds);
    return std::move(reader.Next().value().Pixels);
}

}  // namespace kestu::inline engine
