/*
 * Builds the two kinds of animation and the handles that configure them. A tween packs its
 * property into a Vector4, and works through a getter and a setter; a sequence owns other
 * animations and passes its own time on to them. Both join the player as soon as they are created,
 * and the player shares ownership, so dropping a handle stops nothing. Inserting a tween into a
 * sequence takes it away from the player.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/log.h"
#include "engine/scene/transform.h"

namespace kestu::inline engine {
namespace detail {

class PropertyAnimation final : public Animation {
public:
    bool Targets(const Object& object) const override { return Target == &object; }

    void Reverse() {
        // The getter and setter hold a plain reference to the target, so they must not run once it
        // is gone.
        if (!Target) return;
        // With the property at 5 and an end of 0, it now starts from 0 and ends at 5. Having a
        // start already, Show will not read one later.
        _start = std::exchange(End, Get());
        Set(Snapped(*_start));
    }

    Ref<const Object> Target;
    std::function<Vector4()> Get;
    std::function<void(Vector4)> Set;
    Vector4 End;
    double Seconds = 0;
    std::function<float(float)> Curve = std::bind_front(Ease, TweenEase::Unset);
    std::function<Vector4(Vector4 start, Vector4 end)> Change;  // When it is not simply end - start.
    int Loops = 1;
    LoopType Looping = LoopType::Restart;
    bool Snaps = false;
    Callback<> LoopCompleted;

private:
    double PlayLength() const override { return Seconds * Loops; }
    bool HasLostTarget() const override { return !Target; }
    Vector4 Snapped(Vector4 value) const { return Snaps ? RoundToEven(value) : value; }

    void Show(double time, bool withCallbacks) override {
        // Read at the first showing, after the delay, so changes made to the property until then
        // count.
        if (!_start) _start = Get();
        // Division by zero does not arise: with no seconds the length is just the delay, so
        // AdvanceTo passes infinity as soon as the delay is over.
        const double cycles = std::isinf(time) ? Loops : std::min<double>(time / Seconds, Loops);
        // The end belongs to the last cycle: of 3 loops, 3.0 cycles give cycle 2 with t = 1, not a
        // fourth cycle with t = 0.
        const int cycle = std::min(static_cast<int>(cycles), Loops - 1);
        const auto t = static_cast<float>(cycles - cycle);

        float progress = Curve(Looping == LoopType::Yoyo && cycle % 2 == 1 ? 1 - t : t);
        // From 0 to 10 with a linear ease, 2.25 cycles give a progress of 2.25 and so the value
        // 22.5.
        if (Looping == LoopType::Incremental) progress += static_cast<float>(cycle);
        // glm::mix lands on the end exactly, which adding the change does not.
        Set(Snapped(glm::mix(*_start, Change ? *_start + Change(*_start, End) : End, progress)));

        const int cyclesDone = static_cast<int>(cycles);
        // The count moves on even without callbacks, so that no later frame reports these cycles.
        // One long frame over several cycles calls back once.
        if (std::exchange(_cyclesDone, cyclesDone) != cyclesDone && withCallbacks) Guarded(LoopCompleted);
    }

    std::optional<Vector4> _start;
    int _cyclesDone = 0;
};

class SequenceAnimation final : public Animation {
public:
    void Insert(double at, std::shared_ptr<Animation> part) {
        // Without this the player would go on advancing the part on its own clock too. Parts with
        // equal times keep the order in which they were inserted.
        TweenPlayer::Current().Release(*part);
        // In order of their start, so that one long frame still lets each begin from where the earlier ones ended.
        _parts.insert(std::ranges::upper_bound(_parts, at, {}, &Part::At), {at, std::move(part)});
    }

    // Public here because Append needs it. An empty sequence has length 0 and completes at the
    // player's next update, so its parts must be inserted before that.
    double PlayLength() const override {
        double length = 0;
        for (const auto& [at, part] : _parts) length = std::max(length, at + part->Length());
        return length;
    }

private:
    struct Part {
        double At;
        std::shared_ptr<Animation> Played;
    };

    void Show(double time, bool withCallbacks) override {
        // A part's callback may kill or complete the whole sequence.
        for (std::size_t i = 0; i < _parts.size() && IsActive(); ++i) {
            // A part whose time has not come gets a negative time and waits; one that is over
            // ignores the call. Infinity stays infinite after the subtraction, so the end of the
            // sequence completes every remaining part.
            _parts[i].Played->AdvanceTo(time - _parts[i].At, withCallbacks);
        }
    }

    std::vector<Part> _parts;
};

}  // namespace detail

using detail::PropertyAnimation;
using detail::SequenceAnimation;

Tween::Tween(const Object& target, std::function<Vector4()> get, std::function<void(Vector4)> set, Vector4 end,
             float seconds) {
    auto animation = std::make_shared<PropertyAnimation>();
    animation->Target = &target;
    animation->Get = std::move(get);
    animation->Set = std::move(set);
    animation->End = end;
    animation->Seconds = detail::SaneSeconds(seconds);
    _animation = std::move(animation);
    TweenPlayer::Current().Play(_animation);
}

Tween Tween::LocalPosition(Transform& target, Vector3 end, float seconds) {
    return To(target, &Transform::LocalPosition, &Transform::SetLocalPosition, end, seconds);
}

Tween Tween::LocalRotation(Transform& target, Vector3 endDegrees, float seconds) {
    Tween tween = To(target, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, endDegrees, seconds);
    // From 350 to 10 degrees the change is 20, so the angle runs up to 370 and does not turn back
    // through 340.
    tween.State<PropertyAnimation>().Change = [](Vector4 from, Vector4 to) {
        return Vector4(DeltaAngle(from.x, to.x), DeltaAngle(from.y, to.y), DeltaAngle(from.z, to.z), 0);
    };
    return tween;
}

Tween Tween::LocalScale(Transform& target, Vector3 end, float seconds) {
    return To(target, &Transform::LocalScale, &Transform::SetLocalScale, end, seconds);
}

Tween Tween::PunchScale(Transform& target, Vector3 punch, float seconds, int vibrato, float elasticity) {
    Tween tween = LocalScale(target, punch, seconds);
    auto& animation = tween.State<PropertyAnimation>();
    // The end holds the punch itself and not a scale to reach, so the value is the start plus the
    // punch times the curve.
    animation.Change = [](Vector4, Vector4 swing) { return swing; };
    // A whole number of swings, so that the sine is back at 0 at the end: 10 a second for 0.35
    // seconds gives 3.
    const float swings = std::max(2.f, std::floor(static_cast<float>(vibrato * animation.Seconds)));
    animation.Curve = [swings, elasticity = Clamp01(elasticity)](float t) {
        // Scaled so that the first swing, whose middle is at half a swing, reaches the full punch.
        const float swing = std::sin(t * swings * std::numbers::pi_v<float>) * (1 - t) / (1 - 0.5f / swings);
        // Every second swing is negative, so an elasticity of 0 removes the opposite side
        // altogether.
        return swing < 0 ? swing * elasticity : swing;
    };
    return tween;
}

Tween Tween::SetEase(TweenEase ease) const {
    // Replaces the whole curve, including the swinging one of PunchScale.
    return Set(&PropertyAnimation::Curve, {std::bind_front(Ease, ease)});
}

Tween Tween::SetLoops(int count, LoopType type) const {
    Set(&PropertyAnimation::Loops, count < 0 ? kEndlessLoops : std::max(count, 1));
    return Set(&PropertyAnimation::Looping, type);
}

Tween Tween::SetSnapping() const {
    return Set(&PropertyAnimation::Snaps, true);
}

Tween Tween::From() const {
    State<PropertyAnimation>().Reverse();
    return *this;
}

Tween Tween::OnLoopComplete(Callback<> callback) const {
    return Set(&PropertyAnimation::LoopCompleted, std::move(callback));
}

Sequence Sequence::Create() {
    Sequence sequence;
    sequence._animation = std::make_shared<SequenceAnimation>();
    TweenPlayer::Current().Play(sequence._animation);
    return sequence;
}

Sequence Sequence::Insert(float atSeconds, const Tween& tween) const {
    if (tween._animation) State<SequenceAnimation>().Insert(detail::SaneSeconds(atSeconds), tween._animation);
    return *this;
}

Sequence Sequence::Append(const Tween& tween) const {
    // Insertion times do not count the sequence's own delay, hence PlayLength and not Length. The
    // place is fixed now: loops or delay given to an earlier tween afterwards do not move this
    // one.
    return Insert(static_cast<float>(State<SequenceAnimation>().PlayLength()), tween);
}

}  // namespace kestu::inline engine
