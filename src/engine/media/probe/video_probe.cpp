/*
 * Proves that a file can be played by decoding its first picture and throwing the result away. It
 * opens the container, picks the best video stream, and feeds that stream's packets to a decoder
 * until one frame comes out. Each FFmpeg result that means failure goes through `Check`, which
 * turns it into a MediaError.
 */
#include "engine/media/probe/video_probe.h"

#include <array>
#include <mutex>

#include <fmt/core.h>

#include "engine/media/ffmpeg/handles.h"

namespace kestu::inline engine {
namespace {

// FFmpeg reports errors as negative numbers. Zero and above pass, since a stream index is a good
// result too.
void Check(int result, std::string_view problem) {
    if (result >= 0) return;
    std::array<char, AV_ERROR_MAX_STRING_SIZE> reason{};
    av_strerror(result, reason.data(), reason.size());
    throw MediaError(fmt::format("{} ({}).", problem, reason.data()));
}

}  // namespace

void ProbeVideo(const std::filesystem::path& file) {
    // What matters of the libraries' chatter comes back as error codes.
    static std::once_flag once;
    std::call_once(once, av_log_set_level, AV_LOG_QUIET);

    // A failed open frees the context itself, so the handle takes it over only after the check.
    AVFormatContext* opened = nullptr;
    Check(avformat_open_input(&opened, file.c_str(), nullptr, nullptr), "The file is no video that can be read");
    const ffmpeg::Handle<AVFormatContext, avformat_close_input> context(opened);
    Check(avformat_find_stream_info(context.get(), nullptr), "The video's streams cannot be read");
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(context.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    Check(stream, "The file holds no video stream that can be decoded");

    const ffmpeg::CodecContext decoder(ffmpeg::Allocated(avcodec_alloc_context3(codec)));
    Check(avcodec_parameters_to_context(decoder.get(), context->streams[stream]->codecpar), "The video is malformed");
    Check(avcodec_open2(decoder.get(), codec, nullptr), "The video cannot be decoded");
    const ffmpeg::Packet packet = ffmpeg::NewPacket();
    const ffmpeg::Frame frame = ffmpeg::NewFrame();
    for (bool ended = false;;) {
        const int received = avcodec_receive_frame(decoder.get(), frame.get());
        if (received >= 0) return;
        // EAGAIN only means that the decoder wants more input. Once it has been told of the end,
        // nothing more can come, so any failure is final.
        if (received != AVERROR(EAGAIN) || ended) Check(received, "The video has no picture that decodes");
        const int read = av_read_frame(context.get(), packet.get());
        ended = read == AVERROR_EOF;
        if (!ended) Check(read, "The video is cut off or corrupt");
        // Sound and other streams are skipped, but their packets must be released before the next
        // read reuses `packet`.
        if (!ended && packet->stream_index != stream) {
            av_packet_unref(packet.get());
            continue;
        }
        // At the end a null packet makes the decoder give up pictures it still holds back, and the
        // loop asks for one once more.
        Check(avcodec_send_packet(decoder.get(), ended ? nullptr : packet.get()), "The video's pictures are corrupt");
        av_packet_unref(packet.get());
    }
}

}  // namespace kestu::inline engine
