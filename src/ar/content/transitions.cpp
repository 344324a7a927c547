/*
 * Registers the settings and operations that the transitions share, and runs their single tween.
 * Every way of playing or reversing ends in `Run`, which stops the tween before and builds a new
 * one from the current settings. Enabling may start the transition, and disabling stops it.
 */
#include "ar/content/transitions.h"

namespace kestu::ar {

// Gives no type name, since the class is abstract; `PropertyTransition` names itself and extends
// this description.
void TransitionBase::Describe(Description<TransitionBase>& type) {
    using Self = TransitionBase;
    type.Field("targetValue", &Self::_targetValue);
    type.Field("transitionDuration", &Self::_transitionDuration);
    type.Field("transitionDelay", &Self::_transitionDelay);
    type.Field("transitionEase", &Self::_transitionEase);
    type.Field("looping", &Self::_looping);
    type.Field("loopType", &Self::_loopType);
    type.Field("loopCount", &Self::_loopCount);
    type.Field("playOnEnable", &Self::_playOnEnable);
    type.Field("resetOnDisable", &Self::_resetOnDisable);

    const auto open = [&](const char* name, auto operation) { type.Operation(name, operation, Access::Content); };
    open("Play", &Self::Play);
    open("PlayOver", &Self::PlayOver);
    open("PlayAfter", &Self::PlayAfter);
    open("PlayOnce", &Self::PlayOnce);
    open("PlayOnceAfter", &Self::PlayOnceAfter);
    open("Reverse", &Self::Reverse);
    open("ReverseOver", &Self::ReverseOver);
    open("ReverseAfter", &Self::ReverseAfter);
    open("ReverseOnce", &Self::ReverseOnce);
    open("ReverseOnceAfter", &Self::ReverseOnceAfter);
    open("Stop", &Self::Stop);
    open("SetTarget", &Self::SetTarget);
    open("SetBase", &Self::SetBase);
    open("SetDuration", &Self::SetDuration);
    open("SetDelay", &Self::SetDelay);
    open("SetEase", &Self::SetEase);
    open("SetLooping", &Self::SetLooping);
    open("SetLoopType", &Self::SetLoopType);
    open("SetLoopCount", &Self::SetLoopCount);
}

void TransitionBase::OnEnable() {
    if (_playOnEnable) Play();
}

void TransitionBase::OnDisable() {
    // Stopped before the base value is applied, or the tween could write over it.
    Stop();
    if (_resetOnDisable) ApplyBaseValue();
}

void TransitionBase::Run(Vector3 target, float duration, float delay, bool allowLooping) {
    Stop();
    _transition = CreateTween(target, duration).SetEase(_transitionEase).SetDelay(delay);
    // Looping needs both the setting and the caller's consent, which the `Once` operations
    // withhold. With looping on, a count of 3 is passed on as 3, and 0 becomes the endless
    // constant.
    if (_looping && allowLooping) _transition.SetLoops(_loopCount == 0 ? Tween::kEndlessLoops : _loopCount, _loopType);
}

}  // namespace kestu::ar
