#pragma once

#include "engine/media/ffmpeg/handles.h"

namespace kestu::inline engine {

namespace ffmpeg {

/// Turns one stream's packets into frames, of pictures or of sound. What is damaged is skipped. A picture that leaves
/// its transfer unsaid has the stream's, which the container may say.
class Decoder {
public:
    /// Each further thread delays the frames by one; 0 takes as many as there are cores. Throws MediaError.
    explicit Decoder(const AVStream& stream, int threads = 1);

    /// Only once `Receive` has nothing more. Null says that the stream has ended.
    void Send(const AVPacket* packet) { avcodec_send_packet(_context.get(), packet); }
    /// Null when it needs another packet, or has given its last frame.
    Frame Receive();
    /// Forgets what it was given, as after a seek.
    void Reset() { avcodec_flush_buffers(_context.get()); }

private:
    CodecContext _context;
    AVColorTransferCharacteristic _transfer;
};

}  // namespace ffmpeg

}  // namespace kestu::inline engine
