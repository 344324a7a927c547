/*
 * Holds the timing, looping and two end values of a transition, and leaves to a subclass how the
 * property is read, written and tweened. The play and reverse operations differ in the end value,
 * duration, delay and looping that they hand to `Run`. `PropertyTransition` fills in the three
 * virtual methods from a property type, so that one template serves fading, position, rotation and
 * scale.
 */
#pragma once

#include "ar/content/animated_property.h"
#include "engine/data/description.h"

namespace kestu::ar {

/// One tween of its object: `Play` goes to the target value, `Reverse` to the one that it was created with. Each stops
/// the one before.
class TransitionBase : public Component {
public:
    static void Describe(Description<TransitionBase>& type);

    void Play() { PlayAfter(_transitionDelay); }
    // The duration given holds for this run alone; the stored one is left as it is. The same goes
    // for the delay in the `After` forms.
    void PlayOver(float duration) { Run(_targetValue, duration, _transitionDelay, true); }
    void PlayAfter(float delay) { Run(_targetValue, _transitionDuration, delay, true); }
    void PlayOnce() { PlayOnceAfter(_transitionDelay); }
    void PlayOnceAfter(float delay) { Run(_targetValue, _transitionDuration, delay, false); }

    void Reverse() { ReverseAfter(_transitionDelay); }
    void ReverseOver(float duration) { Run(_baseValue, duration, _transitionDelay, true); }
    void ReverseAfter(float delay) { Run(_baseValue, _transitionDuration, delay, true); }
    void ReverseOnce() { ReverseOnceAfter(_transitionDelay); }
    void ReverseOnceAfter(float delay) { Run(_baseValue, _transitionDuration, delay, false); }

    void Stop() { _transition.Kill(); }

    // Like the other setters, this leaves a running tween alone. The new value counts from the
    // next run on.
    void SetTarget(float x, float y, float z) { _targetValue = {x, y, z}; }
    // Replaces what was read at creation, for `Reverse` as well as for the reset on disabling. It
    // does not move the object.
    void SetBase(float x, float y, float z) { _baseValue = {x, y, z}; }
    void SetDuration(float duration) { _transitionDuration = duration; }
    void SetDelay(float delay) { _transitionDelay = delay; }
    void SetEase(TweenEase ease) { _transitionEase = ease; }
    void SetLooping(bool looping) { _looping = looping; }
    void SetLoopType(LoopType loopType) { _loopType = loopType; }
    /// 0 is as good as endless.
    void SetLoopCount(int loopCount) { _loopCount = loopCount; }

protected:
    // Returns a bare tween towards the target. `Run` adds the ease, the delay and the loops, so an
    // implementation need not.
    virtual Tween CreateTween(Vector3 target, float duration) = 0;
    virtual void InitializeBaseValue() = 0;
    virtual void ApplyBaseValue() = 0;

    Vector3 _baseValue;

private:
    // Reads the base value before a transition of its own has moved the object, so `Reverse` can
    // lead back there.
    void OnCreate() override { InitializeBaseValue(); }
    void OnEnable() override;
    void OnDisable() override;

    void Run(Vector3 target, float duration, float delay, bool allowLooping);

    Vector3 _targetValue;
    float _transitionDuration = 1;
    float _transitionDelay = 0;
    TweenEase _transitionEase = TweenEase::Linear;
    bool _looping = false;
    LoopType _loopType = LoopType::Yoyo;
    int _loopCount = 0;
    bool _playOnEnable = false;
    bool _resetOnDisable = false;

    Tween _transition;
};

// `Property` has to offer `kName`, `To`, `Get` and `Set` as static members, the last three taking
// the owner first and dealing in `Vector3` values.
template <class Property>
class PropertyTransition final : public TransitionBase {
public:
    static void Describe(Description<PropertyTransition>& type) {
        // The `template` keyword is required because the type that `Name` returns depends on
        // `Property`; without it, the `<` would be read as a comparison.
        type.Name(std::string("Transition") + Property::kName, Access::Content).template Extends<TransitionBase>();
    }

private:
    Tween CreateTween(Vector3 target, float duration) override { return Property::To(Owner(), target, duration); }
    void InitializeBaseValue() override { _baseValue = Property::Get(Owner()); }
    void ApplyBaseValue() override { Property::Set(Owner(), _baseValue); }
};

using TransitionFade = PropertyTransition<FadeProperty>;
using TransitionPosition = PropertyTransition<PositionProperty>;
using TransitionRotation = PropertyTransition<RotationProperty>;
using TransitionScale = PropertyTransition<ScaleProperty>;

}  // namespace kestu::ar
