#include "engine/media/ffmpeg/sound_decoder.h"

#include <cmath>

namespace kestu::inline engine {

namespace ffmpeg {

TimedSound SoundDecoder::Decode(const AVPacket* packet) {
    // Time stamps are coarser than samples, so only a real jump in them is followed.
    constexpr int kSlack = kSampleRate / 10;

    Samples sound;
    _decoder.Send(packet);
    while (const Frame frame = _decoder.Receive()) {
        if (const auto time = _input.TimeOf(*frame, *_input.Sound()); time && sound.empty()) {
            const std::int64_t stamped = std::llround(*time * kSampleRate);
            if (!_position || std::abs(stamped - *_position) > kSlack) _position = stamped;
        }
        Resample(frame.get(), sound);
    }
    if (!packet && swr_is_initialized(_resampler.get())) Resample(nullptr, sound);

    TimedSound timed{_position.value_or(0), std::move(sound)};
    if (!timed.Sound.empty()) _position = timed.End();
    return timed;
}

void SoundDecoder::Reset() {
    _decoder.Reset();
    swr_close(_resampler.get());
    _position.reset();
}

void SoundDecoder::Resample(AVFrame* frame, Samples& sound) {
    // A forged rate would make hours of sound out of one packet.
    constexpr int kLowestRate = 1000;
    if (frame && frame->sample_rate < kLowestRate) return;
    if (frame && frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&frame->ch_layout, frame->ch_layout.nb_channels);

    const Frame converted = NewFrame();
    converted->format = AV_SAMPLE_FMT_S16;
    converted->sample_rate = kSampleRate;
    av_channel_layout_default(&converted->ch_layout, kSoundChannels);
    if (swr_convert_frame(_resampler.get(), converted.get(), frame) < 0) {
        swr_close(_resampler.get());  // The form has changed in mid-stream; it sets itself up anew.
        if (!frame || swr_convert_frame(_resampler.get(), converted.get(), frame) < 0) return;
    }
    const auto* samples = reinterpret_cast<const std::int16_t*>(converted->data[0]);
    sound.insert(sound.end(), samples, samples + std::ptrdiff_t{converted->nb_samples} * kSoundChannels);
}

}  // namespace ffmpeg

}  // namespace kestu::inline engine
