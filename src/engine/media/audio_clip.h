#pragma once

#include <memory>
#include <string_view>

#include "engine/media/media_error.h"
#include "engine/media/sound.h"

namespace kestu::inline engine {

class DataValue;

/// A sound in memory, shared by std::shared_ptr.
struct AudioClip {
    static constexpr int kMaxSeconds = 600;

    /// MP3, WAV, Ogg, FLAC or AAC, on any thread. Throws MediaError, also for a sound longer than `kMaxSeconds`.
    static std::shared_ptr<AudioClip> Decode(std::string_view bytes);

    /// In seconds.
    double Length() const { return static_cast<double>(Sound.size()) / kSoundChannels / kSampleRate; }

    Samples Sound;
};

/// The name of a sound file, with its extension.
void ReadData(const DataValue& value, std::shared_ptr<AudioClip>& out);

}  // namespace kestu::inline engine
