#pragma once

#include <cstdint>

#include "engine/media/mixer.h"

namespace kestu::platform {

/// Plays what the mixer makes on the default sound device. Where there is none, it logs that and stays silent.
class SoundOutput {
public:
    explicit SoundOutput(Mixer& mixer);
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;
    ~SoundOutput();

private:
    std::uint32_t _device = 0;
};

}  // namespace kestu::platform
