/*
 * Sums voices into 16-bit output. Owners add pieces and call Follow as their clock moves, while
 * Mix locks the mixer and then each voice in turn, whose Read advances along the pieces at the
 * device's pace. The two clocks meet in _position and _followed, both counted in pairs of samples.
 */
#include "engine/media/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kestu::inline engine {
namespace {

/// About where a viewer notices that lips and voice are apart.
constexpr std::int64_t kMostDrift = kSampleRate / 10;
/// How long sound goes on when frames stop coming.
constexpr std::int64_t kMostOverrun = kSampleRate / 4;

}  // namespace

void Voice::Add(std::int64_t start, std::shared_ptr<const Samples> sound) {
    const std::scoped_lock lock(_mutex);
    _pieces.push_back({start, std::move(sound)});
}

void Voice::Clear() {
    const std::scoped_lock lock(_mutex);
    _pieces.clear();
    _sounding = false;
}

void Voice::Follow(double seconds, float volume) {
    const std::scoped_lock lock(_mutex);
    _followed = std::llround(seconds * kSampleRate);
    // Once Clear or Pause has stopped the voice, the next Follow jumps to its time however small
    // the drift.
    if (!std::exchange(_sounding, true) || std::abs(_followed - _position) > kMostDrift) _position = _followed;
    // NaN fails this comparison too, and so becomes silence.
    _volume = volume > 0 ? std::min(volume, 1.f) : 0;
    while (!_pieces.empty() && _pieces.front().End() < _followed - kMostDrift) _pieces.pop_front();
}

void Voice::Pause() {
    const std::scoped_lock lock(_mutex);
    _sounding = false;
}

void Voice::Read(std::span<float> mix) {
    const std::scoped_lock lock(_mutex);
    if (!_sounding || _position > _followed + kMostOverrun) return;
    // Positions count pairs, but i counts single samples: from _position 100, 8 floats reach to
    // 104, and a piece that starts at 102 begins at i = 204, which is mix[4].
    const std::int64_t end = _position + std::ssize(mix) / kSoundChannels;
    for (const Piece& piece : _pieces) {
        if (piece.Start >= end) break;
        const std::int64_t last = std::min(end, piece.End()) * kSoundChannels;
        for (std::int64_t i = std::max(_position, piece.Start) * kSoundChannels; i < last; ++i)
            mix[i - _position * kSoundChannels] +=
                _volume * static_cast<float>((*piece.Sound)[i - piece.Start * kSoundChannels]);
    }
    // Moves on even where no piece sounded, so that gaps keep their length.
    _position = end;
}

std::shared_ptr<Voice> Mixer::NewVoice() {
    const auto voice = std::make_shared<Voice>();
    const std::scoped_lock lock(_mutex);
    std::erase_if(_voices, [](const auto& each) { return each.expired(); });
    _voices.push_back(voice);
    return voice;
}

void Mixer::Mix(std::span<std::int16_t> output) {
    const std::scoped_lock lock(_mutex);
    _sum.assign(output.size(), 0);
    for (const auto& each : _voices) {
        if (const auto voice = each.lock()) voice->Read(_sum);
    }
    // Clamped only after the sum: 30000 + 10000 gives 32767, while a bare cast of 40000 would be
    // undefined.
    std::ranges::transform(_sum, output.begin(), [](float sample) {
        return static_cast<std::int16_t>(std::clamp(sample, -32768.f, 32767.f));
    });
}

}  // namespace kestu::inline engine
