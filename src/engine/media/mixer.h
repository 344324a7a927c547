#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <span>

#include "engine/base/ambient.h"
#include "engine/media/sound.h"
#include "engine/scene/component.h"

namespace kestu::inline engine {

/// One line of sound, safe on any thread. Its owner lays pieces on a time line and says each frame where the engine's
/// clock has got to. The device reads at its own even pace, and jumps only when the two have drifted apart; so nothing
/// depends on there being a device.
class Voice {
public:
    /// `start` counts pairs, and lies after the earlier pieces.
    void Add(std::int64_t start, std::shared_ptr<const Samples> sound);
    void Clear();

    /// Sounds from about that time on, and forgets what lies well before it.
    void Follow(double seconds, float volume);
    void Pause();

    /// Adds the next stretch to `mix`.
    void Read(std::span<float> mix);

private:
    struct Piece {
        std::int64_t End() const { return Start + std::ssize(*Sound) / kSoundChannels; }

        std::int64_t Start;
        std::shared_ptr<const Samples> Sound;
    };

    std::mutex _mutex;
    std::deque<Piece> _pieces;
    std::int64_t _position = 0, _followed = 0;
    float _volume = 0;
    bool _sounding = false;
};

/// Adds up all voices for the sound device. Safe on any thread.
class Mixer : public Ambient<Mixer> {
public:
    /// It is heard for as long as somebody holds it.
    std::shared_ptr<Voice> NewVoice();
    /// Fills `output` with the next stretch of sound.
    void Mix(std::span<std::int16_t> output);

    /// While the soloist is running, every other player stands still. These two are for the main thread.
    void SetSoloist(Ref<Component> player) { _soloist = std::move(player); }
    bool MustWait(const Component& player) const { return _soloist && _soloist != &player && _soloist->IsRunning(); }

private:
    std::mutex _mutex;
    std::vector<std::weak_ptr<Voice>> _voices;
    std::vector<float> _sum;
    Ref<Component> _soloist;
};

}  // namespace kestu::inline engine
