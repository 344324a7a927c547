/*
 * Lets components react when the scene's trigger is found or lost. The base class finds the
 * trackable and passes its state on through one virtual method, first at creation and then from
 * the event. One kind of follower answers with a tween towards a value for that state, the other
 * by raising events that content can hook into. Content can also set off either reaction by
 * itself, without a change in tracking.
 */
#pragma once

#include "ar/content/animated_property.h"
#include "ar/session/kestu_trackable_handler.h"
#include "engine/data/description.h"

namespace kestu::ar {

/// Hears how its scene's trigger is tracked when it is created, and of every change after. Outside a scene it is inert.
class TrackingFollower : public Component {
protected:
    virtual void OnTrackingChanged(bool isTracked) = 0;

private:
    // Final, so that a subclass cannot drop the subscription by overriding it. Subclasses do their
    // work in `OnTrackingChanged`, which has to cope with being called this early.
    void OnCreate() final {
        const auto trackable = KestuTrackableHandler::Of(Owner());
        if (!trackable) return;
        // The event tells of changes only, so the present state is passed on by hand. Without
        // this, an object would stay as it was authored until the first change.
        OnTrackingChanged(trackable->IsTracked());
        trackable->OnTrackingStateChanged.Add(this, &TrackingFollower::OnTrackingChanged);
    }
};

/// Takes its object to one value when the trigger is found, and to another when it is lost.
template <class Property>
class TrackingChange final : public TrackingFollower {
public:
    static void Describe(Description<TrackingChange>& type) {
        // The property's name is part of the type's name, which keeps the instantiations apart
        // when they are registered.
        type.Name(std::string("TrackingChange") + Property::kName, Access::Content);
        DescribeState<&TrackingChange::_tracked>(type, "tracked");
        DescribeState<&TrackingChange::_untracked>(type, "untracked");
        type.Operation("SetAsTracked", &TrackingChange::SetAsTracked, Access::Content);
        type.Operation("SetAsUntracked", &TrackingChange::SetAsUntracked, Access::Content);
    }

    // The wrong way round, as published content expects them.
    void SetAsTracked() { OnTrackingChanged(false); }
    void SetAsUntracked() { OnTrackingChanged(true); }

private:
    struct State {
        Vector3 Value;
        float Duration = 0;
        float Delay = 0;
        TweenEase Ease = TweenEase::Linear;
    };

    // Registers the same four settings for whichever state the member pointer names. As `Which` is
    // a template argument, the setters need no capture. The prefix tells the fields apart, as in
    // `trackedTransitionDuration` and `untrackedTransitionDuration`.
    template <State TrackingChange::* Which>
    static void DescribeState(Description<TrackingChange>& type, const std::string& name) {
        using Self = TrackingChange;
        type.Field(name + Property::kName, [](Self& self, Vector3 value) { (self.*Which).Value = value; });
        type.Field(name + "TransitionDuration", [](Self& self, float value) { (self.*Which).Duration = value; });
        type.Field(name + "TransitionDelay", [](Self& self, float value) { (self.*Which).Delay = value; });
        type.Field(name + "TransitionEase", [](Self& self, TweenEase value) { (self.*Which).Ease = value; });
    }

    // Ends a tween that is still under way, so that it does not go on driving the object after
    // this component is gone.
    void OnDestroy() override { _transition.Kill(); }
    void OnTrackingChanged(bool isTracked) override {
        const State& state = isTracked ? _tracked : _untracked;
        // Tracking can change again before the last tween is done. Killing that one first keeps
        // two tweens from pulling the same property towards different values.
        _transition.Kill();
        _transition = Property::To(Owner(), state.Value, state.Duration).SetEase(state.Ease).SetDelay(state.Delay);
    }

    State _tracked, _untracked;
    Tween _transition;
};

using TrackingChangePosition = TrackingChange<PositionProperty>;
using TrackingChangeRotation = TrackingChange<RotationProperty>;
using TrackingChangeScale = TrackingChange<ScaleProperty>;

class TrackingChangedListener final : public TrackingFollower {
public:
    static void Describe(Description<TrackingChangedListener>& type) {
        type.Name("TrackingChangedListener", Access::Content);
        type.Field("isListening", &TrackingChangedListener::_isListening);
        type.Field("onTrackingFound", &TrackingChangedListener::OnTrackingFound);
        type.Field("onTrackingLost", &TrackingChangedListener::OnTrackingLost);
        type.Operation("EnableListening", &TrackingChangedListener::EnableListening, Access::Content);
        type.Operation("InvokeTrackingChanged", &TrackingChangedListener::InvokeTrackingChanged, Access::Content);
    }

    // A change that comes while listening is off is not made up for later; turning it on raises
    // nothing by itself.
    void EnableListening(bool listen) { _isListening = listen; }
    /// Whether or not it listens.
    void InvokeTrackingChanged(bool isTracked) const { (isTracked ? OnTrackingFound : OnTrackingLost).Raise(); }

    Event<> OnTrackingFound, OnTrackingLost;

private:
    void OnTrackingChanged(bool isTracked) override {
        // Also reached from `OnCreate`, so a listener that starts out listening raises one of its
        // events at creation.
        if (_isListening) InvokeTrackingChanged(isTracked);
    }

    bool _isListening = true;
};

}  // namespace kestu::ar
