#pragma once

#include <random>

#include "engine/base/event.h"
#include "engine/media/audio_source.h"
#include "engine/models/animator.h"
#include "engine/pointer/handlers.h"

namespace kestu::ar {

/// Lets events and messages reach an animator. Without one, or without a name, nothing happens.
class AnimatorConnector final : public Component {
public:
    static void Describe(Description<AnimatorConnector>& type);

    void SetTrigger(const std::string& name) const;
    void ResetTrigger(const std::string& name) const;
    void SetBoolOn(const std::string& name) const { SetBool(name, true); }
    void SetBoolOff(const std::string& name) const { SetBool(name, false); }
    void ToggleBool(const std::string& name) const { SetBool(name, Reaches(name) && !_animator->GetBool(name)); }
    void SetFloatX(float value) const { SetFloat(_floatX, value); }
    void SetFloatY(float value) const { SetFloat(_floatY, value); }
    void SetFloatZ(float value) const { SetFloat(_floatZ, value); }
    void SetFloatW(float value) const { SetFloat(_floatW, value); }

private:
    bool Reaches(const std::string& name) const { return _animator && !name.empty(); }
    void SetBool(const std::string& name, bool value) const;
    void SetFloat(const std::string& name, float value) const;

    Ref<Animator> _animator;
    std::string _floatX = "X", _floatY = "Y", _floatZ = "Z", _floatW = "W";
};

/// Plays clips from a list on an audio source, by default its own object's.
class AudioConnector final : public Component {
public:
    static void Describe(Description<AudioConnector>& type);

    /// An index without a clip plays nothing, and still moves the turn on.
    void PlayClip(int index);
    void PlayClip(const std::shared_ptr<AudioClip>& clip) const { _audioSource->PlayOneShot(clip); }
    void PlayNextClip() { PlayClip(_nextIndex); }
    void PlayRandomClip();
    void PlayClipAfter(std::shared_ptr<AudioClip> clip, float delay) const;
    void SetVolume(float volume) const { _audioSource->SetVolume(volume); }

private:
    void OnCreate() override;

    Ref<AudioSource> _audioSource;
    std::vector<std::shared_ptr<AudioClip>> _audioClips;
    int _nextIndex = 0;
    std::minstd_rand _random{std::random_device()()};
};

/// Keeps its object's -z side, which is a canvas's front, towards a target: by default the main camera.
class LookAtTransform final : public Component {
public:
    static void Describe(Description<LookAtTransform>& type);

private:
    void OnCreate() override;
    void LateUpdate() override;

    Ref<Transform> _target;
};

/// Turns a tap on its object's collider into an event.
class ColliderInputListener final : public Component, public ClickHandler {
public:
    static void Describe(Description<ColliderInputListener>& type);

    void OnPointerClick(const PointerEvent& /*event*/) override { OnClick.Raise(); }

    Event<> OnClick;
};

}  // namespace kestu::ar
