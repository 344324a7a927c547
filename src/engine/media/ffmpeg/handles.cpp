/*
 * Turns FFmpeg's error codes into MediaError, allocates pictures and switches off the libraries'
 * logging once per process.
 */
#include "engine/media/ffmpeg/handles.h"

#include <array>
#include <mutex>

#include <fmt/core.h>

#include "engine/media/media_error.h"

namespace kestu::inline engine {

namespace ffmpeg {

void Check(int result, std::string_view problem) {
    if (result >= 0) return;
    std::array<char, AV_ERROR_MAX_STRING_SIZE> reason{};
    av_strerror(result, reason.data(), reason.size());
    throw MediaError(fmt::format("{} ({}).", problem, reason.data()));
}

Frame NewPicture(int width, int height, AVPixelFormat format) {
    Frame frame = NewFrame();
    frame->width = width;
    frame->height = height;
    frame->format = format;
    // The size and format must be set by now, since the buffer is laid out from them; 0 leaves the
    // alignment to FFmpeg.
    Check(av_frame_get_buffer(frame.get(), 0), "A picture cannot be made");
    return frame;
}

void Silence() {
    static std::once_flag once;
    std::call_once(once, av_log_set_level, AV_LOG_QUIET);
}

}  // namespace ffmpeg

}  // namespace kestu::inline engine
