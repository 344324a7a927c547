/*
 * Lets scene content drive animators and sounds, face an object towards a target and react to
 * taps. Each Describe lists the fields that data can fill and the operations that can be called by
 * name; the calls then go to the methods below. The connectors keep references to an animator,
 * audio source or transform, and the audio and look-at components fill in a default on creation if
 * data gave none.
 */
#include "ar/content/connectors.h"

#include "engine/base/strings.h"
#include "engine/data/description.h"
#include "engine/graphics/camera.h"
#include "engine/scene/transform.h"

namespace kestu::ar {
namespace {

/// In data and messages, a number is an index into the list and anything else a sound file.
struct ClipChoice {
    friend void ReadData(const DataValue& value, ClipChoice& out) {
        // The number is tried first, so "2" picks the third clip in the list, and text that does
        // not parse as an integer is read as a clip.
        out.Index = ParseInt(value.Text());
        if (!out.Index) ReadData(value, out.Clip);
    }

    std::optional<int> Index;
    std::shared_ptr<AudioClip> Clip;
};

}  // namespace

void AnimatorConnector::Describe(Description<AnimatorConnector>& type) {
    using Self = AnimatorConnector;
    type.Name("AnimatorConnector", Access::Content);
    type.Field("animator", &Self::_animator);
    type.Field("floatX", &Self::_floatX);
    type.Field("floatY", &Self::_floatY);
    type.Field("floatZ", &Self::_floatZ);
    type.Field("floatW", &Self::_floatW);
    // Each operation takes a single value. SetBool and SetFloat need two and are not offered; On,
    // Off and Toggle stand in for the first, and the four float fields supply the parameter names
    // for the second.
    type.Operation("SetTrigger", &Self::SetTrigger, Access::Content);
    type.Operation("ResetTrigger", &Self::ResetTrigger, Access::Content);
    type.Operation("SetBoolOn", &Self::SetBoolOn, Access::Content);
    type.Operation("SetBoolOff", &Self::SetBoolOff, Access::Content);
    type.Operation("ToggleBool", &Self::ToggleBool, Access::Content);
    type.Operation("SetFloatX", &Self::SetFloatX, Access::Content);
    type.Operation("SetFloatY", &Self::SetFloatY, Access::Content);
    type.Operation("SetFloatZ", &Self::SetFloatZ, Access::Content);
    type.Operation("SetFloatW", &Self::SetFloatW, Access::Content);
}

void AnimatorConnector::SetTrigger(const std::string& name) const {
    if (Reaches(name)) _animator->SetTrigger(name);
}

void AnimatorConnector::ResetTrigger(const std::string& name) const {
    if (Reaches(name)) _animator->ResetTrigger(name);
}

void AnimatorConnector::SetBool(const std::string& name, bool value) const {
    // ToggleBool also ends here: without an animator it passes false, and this check drops the
    // call.
    if (Reaches(name)) _animator->SetBool(name, value);
}

void AnimatorConnector::SetFloat(const std::string& name, float value) const {
    if (Reaches(name)) _animator->SetFloat(name, value);
}

void AudioConnector::Describe(Description<AudioConnector>& type) {
    using Self = AudioConnector;
    type.Name("AudioConnector", Access::Content);
    type.Field("audioSource", &Self::_audioSource);
    type.Field("audioClips", &Self::_audioClips);
    type.Operation(
        "PlayClip",
        [](Self& self, const ClipChoice& choice) {
            choice.Index ? self.PlayClip(*choice.Index) : self.PlayClip(choice.Clip);
        },
        Access::Content);
    type.Operation("PlayNextClip", &Self::PlayNextClip, Access::Content);
    type.Operation("PlayRandomClip", &Self::PlayRandomClip, Access::Content);
    type.Operation("PlayClipAfter", &Self::PlayClipAfter, Access::Content);
    type.Operation("SetVolume", &Self::SetVolume, Access::Content);
}

void AudioConnector::OnCreate() {
    // The order is the source from data, then one already on the object, then a new one. The
    // playing methods use _audioSource without a check and depend on this having run.
    if (!_audioSource) _audioSource = Owner().GetComponent<AudioSource>();
    if (!_audioSource) _audioSource = &Owner().AddComponent<AudioSource>();
}

void AudioConnector::PlayClip(int index) {
    if (index >= 0 && index < std::ssize(_audioClips)) PlayClip(_audioClips[index]);
    // With three clips, index 1 makes 2 the next, and index 2 wraps to 0. The signed size matters
    // for an empty list: size minus one is then -1, not a huge number, and the turn goes to 0.
    _nextIndex = index < std::ssize(_audioClips) - 1 ? index + 1 : 0;
}

void AudioConnector::PlayRandomClip() {
    // The distribution includes both ends, so an empty list would give it the invalid range 0 to
    // -1.
    if (_audioClips.empty()) return;
    // Going through the index overload also moves the turn, so PlayNextClip carries on after the
    // random clip.
    PlayClip(std::uniform_int_distribution(0, static_cast<int>(_audioClips.size()) - 1)(_random));
}

void AudioConnector::PlayClipAfter(std::shared_ptr<AudioClip> clip, float delay) const {
    // Puts the clip on the source itself, replacing the one it held, where PlayClip passes its
    // clip to PlayOneShot.
    _audioSource->SetClip(std::move(clip));
    _audioSource->PlayDelayed(delay);
}

void LookAtTransform::Describe(Description<LookAtTransform>& type) {
    type.Name("LookAtTransform", Access::Content);
    type.Field("target", &LookAtTransform::_target);
}

void LookAtTransform::OnCreate() {
    // The main camera is looked up just this once. If there is none and data names no target,
    // LateUpdate leaves the rotation alone.
    if (const auto camera = Camera::Main(); camera && !_target) _target = &camera->GetTransform();
}

void LookAtTransform::LateUpdate() {
    // The direction runs from the target to the object, which turns +z away and -z towards the
    // target. With the target at the origin and the object at (0, 0, 5), it is (0, 0, 5).
    if (_target) GetTransform().SetRotation(LookRotation(GetTransform().Position() - _target->Position()));
}

void ColliderInputListener::Describe(Description<ColliderInputListener>& type) {
    type.Name("ColliderInputListener", Access::Content);
    type.Field("onClick", &ColliderInputListener::OnClick);
}

}  // namespace kestu::ar
