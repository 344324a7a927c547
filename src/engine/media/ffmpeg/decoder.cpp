/*
 * Opens a decoder for one stream and hands out its frames as they become ready. The context's
 * settings are made before it is opened, since threading is fixed at that point.
 */
#include "engine/media/ffmpeg/decoder.h"

namespace kestu::inline engine {

namespace ffmpeg {

Decoder::Decoder(const AVStream& stream, int threads) {
    constexpr const char* kProblem = "The video or sound cannot be decoded";
    constexpr int kMaxPixels = 8192 * 4352;

    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    _context.reset(Allocated(avcodec_alloc_context3(codec)));
    Check(avcodec_parameters_to_context(_context.get(), stream.codecpar), kProblem);
    _context->pkt_timebase = stream.time_base;
    _context->thread_count = threads;
    _context->max_pixels = kMaxPixels;
    // An unknown codec is caught here as well: a context allocated without one cannot be opened.
    Check(avcodec_open2(_context.get(), codec, nullptr), kProblem);
    _transfer = stream.codecpar->color_trc;
}

Frame Decoder::Receive() {
    Frame frame = NewFrame();
    int result = 0;
    do {
        result = avcodec_receive_frame(_context.get(), frame.get());
    } while (result == AVERROR_INVALIDDATA);
    // Needing more input, the end of the stream and any other error all come out as null.
    if (result < 0) return nullptr;
    if (frame->color_trc == AVCOL_TRC_UNSPECIFIED) frame->color_trc = _transfer;
    return frame;
}

}  // namespace ffmpeg

}  // namespace kestu::inline engine
