#pragma once

#include <cstdint>
#include <vector>

namespace kestu::inline engine {

constexpr int kSampleRate = 48'000;
constexpr int kSoundChannels = 2;

/// All sound has one form: left and right in turn, `kSampleRate` pairs a second.
using Samples = std::vector<std::int16_t>;

/// A piece of sound and its place on a time line, counted in pairs.
struct TimedSound {
    std::int64_t End() const { return Start + std::ssize(Sound) / kSoundChannels; }

    std::int64_t Start = 0;
    Samples Sound;
};

}  // namespace kestu::inline engine
