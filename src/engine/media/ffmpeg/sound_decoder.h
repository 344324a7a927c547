#pragma once

#include "engine/media/ffmpeg/decoder.h"
#include "engine/media/ffmpeg/demuxer.h"
#include "engine/media/sound.h"

namespace kestu::inline engine {

namespace ffmpeg {

/// Decodes a source's sound, which it must have, into the engine's one form.
class SoundDecoder {
public:
    explicit SoundDecoder(const Demuxer& input) : _input(input), _decoder(*input.Sound()) {}

    /// The sound that this packet adds; null asks for the rest.
    TimedSound Decode(const AVPacket* packet);
    /// As after a seek.
    void Reset();

private:
    void Resample(AVFrame* frame, Samples& sound);

    const Demuxer& _input;
    Decoder _decoder;
    Handle<SwrContext, swr_free> _resampler{Allocated(swr_alloc())};
    std::optional<std::int64_t> _position;
};

}  // namespace ffmpeg

}  // namespace kestu::inline engine
