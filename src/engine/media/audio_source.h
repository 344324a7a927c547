#pragma once

#include <optional>

#include "engine/media/audio_clip.h"
#include "engine/scene/component.h"

namespace kestu::inline engine {

class Voice;

/// Plays sound clips for as long as it is running.
class AudioSource final : public Component {
public:
    static void Describe(Description<AudioSource>& type);

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    /// For the next `Play`.
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    /// From 0 to 1.
    void SetVolume(float volume);
    void SetLooping(bool looping) { _looping = looping; }

    /// Starts its own clip over.
    void Play() { PlayDelayed(0); }
    void PlayDelayed(float seconds);
    /// Plays a clip once, on top of whatever else is playing. Null does nothing.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip);
    /// Silences everything, one-shots too.
    void Stop() { _sounds.clear(); }
    bool IsPlaying() const { return !_sounds.empty(); }

private:
    struct Playing {
        std::shared_ptr<AudioClip> Clip;
        std::shared_ptr<Voice> Output;
        bool IsOneShot;
        double Time;
        double End;
    };

    void OnEnable() override;
    void Update() override;
    void OnDisable() override { Stop(); }

    void Start(const std::shared_ptr<AudioClip>& clip, bool isOneShot, double delay);
    void Extend(Playing& sound) const;

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1;
    bool _looping = false;
    bool _playOnAwake = false;
    std::vector<Playing> _sounds;
};

}  // namespace kestu::inline engine
