/*
 * Plays clips by queueing them on mixer voices and moving each voice's time on once a frame. Every
 * playing sound keeps its own position and the end of what is queued for it. `Extend` has to run
 * before `Follow`, so that the samples are there before the voice is told to reach them.
 */
#include "engine/media/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/data/description.h"
#include "engine/media/mixer.h"

namespace kestu::inline engine {
namespace {

constexpr std::size_t kMostSounds = 32;
/// Longer than any frame, so that the next pass of a loop is always there in time.
constexpr double kLoopLead = 0.5;
/// The device may be this far behind the clock, and still has the end to play.
constexpr double kTail = 0.1;
constexpr double kLongestDelay = 1e6;

}  // namespace

void AudioSource::Describe(Description<AudioSource>& type) {
    type.Name("AudioSource", Access::Content);
    type.Field("clip", &AudioSource::_clip);
    type.Field("volume", &AudioSource::SetVolume);
    type.Field("loop", &AudioSource::_looping);
    type.Field("playOnAwake", &AudioSource::_playOnAwake);
    type.Operation("Play", &AudioSource::Play, Access::Content);
    type.Operation("Stop", &AudioSource::Stop, Access::Content);
}

void AudioSource::SetVolume(float volume) {
    // NaN fails the comparison and becomes silence.
    _volume = volume > 0 ? std::min(volume, 1.f) : 0;
}

void AudioSource::PlayDelayed(float seconds) {
    // One-shots play on. The source's own sound ends even if no new one can start, and its place
    // is freed before the limit is checked.
    std::erase_if(_sounds, [](const Playing& sound) { return !sound.IsOneShot; });
    Start(_clip, false, seconds > 0 ? std::min<double>(seconds, kLongestDelay) : 0);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip) {
    Start(clip, true, 0);
}

void AudioSource::Start(const std::shared_ptr<AudioClip>& clip, bool isOneShot, double delay) {
    // An empty clip must not get through: it would never move `End` on from 0, and `Extend` would
    // loop forever.
    if (!clip || clip->Length() == 0 || !IsRunning() || _sounds.size() >= kMostSounds) return;
    // Time starts below zero by the delay, and the clip's first sample lies at 0.
    Playing& sound = _sounds.emplace_back(Playing{clip, Mixer::Current().NewVoice(), isOneShot, -delay, 0});
    Extend(sound);
    sound.Output->Follow(sound.Time, _volume);
}

void AudioSource::Extend(Playing& sound) const {
    const bool loops = _looping && !sound.IsOneShot;
    // The first pass is queued whatever the time. A looping clip of 0.2 seconds at time 0 is
    // queued three times, up to 0.6. Turning looping off leaves queued passes to play out.
    while (sound.End == 0 || (loops && sound.End < sound.Time + kLoopLead)) {
        sound.Output->Add(std::llround(sound.End * kSampleRate), {sound.Clip, &sound.Clip->Sound});
        sound.End += sound.Clip->Length();
    }
}

void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

void AudioSource::Update() {
    for (Playing& sound : _sounds) {
        // Time stands still while waiting, so the sound later resumes where it was and cannot
        // expire meanwhile.
        if (Mixer::Current().MustWait(*this)) {
            sound.Output->Pause();
            continue;
        }
        sound.Time += Clock::Current().DeltaTime(Timeline::Unscaled);
        Extend(sound);
        sound.Output->Follow(sound.Time, _volume);
    }
    std::erase_if(_sounds, [](const Playing& sound) { return sound.Time > sound.End + kTail; });
}

}  // namespace kestu::inline engine
