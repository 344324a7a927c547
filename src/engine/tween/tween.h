#pragma once

#include <functional>
#include <limits>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tween/animation.h"
#include "engine/tween/ease.h"

namespace kestu::inline engine {

class Transform;

enum class LoopType {
    Restart,
    Yoyo,         ///< Every second cycle runs backwards.
    Incremental,  ///< Each cycle adds the same change again.
};

namespace detail {

class PropertyAnimation;
class SequenceAnimation;

/// What the handles of tweens and sequences share. A default-constructed handle stands for none: it is not active,
/// and killing or completing it does nothing.
template <class Self>
class AnimationHandle {
public:
    /// Neither finished nor killed, and its target still there.
    bool IsActive() const { return _animation && _animation->IsActive(); }
    /// Stops it where it is, without its callbacks.
    void Kill() const {
        if (_animation) _animation->Kill();
    }
    /// Jumps to its end.
    void Complete(bool withCallbacks = false) const {
        if (const auto animation = _animation) animation->AdvanceTo(animation->Length(), withCallbacks);
    }

    Self SetDelay(float seconds) const { return Set(&Animation::Delay, SaneSeconds(seconds)); }
    Self SetTimeline(Timeline timeline) const { return Set(&Animation::RunsOn, timeline); }
    Self OnComplete(Callback<> callback) const { return Set(&Animation::Completed, std::move(callback)); }

    bool operator==(const AnimationHandle&) const = default;

protected:
    template <class Kind = Animation>
    Kind& State() const {
        if (!_animation) throw std::logic_error("The handle stands for no animation.");
        return static_cast<Kind&>(*_animation);
    }

    template <class Kind, class Value>
    Self Set(Value Kind::* setting, Value value) const {
        State<Kind>().*setting = std::move(value);
        return static_cast<const Self&>(*this);
    }

    std::shared_ptr<Animation> _animation;

private:
    friend Self;
    AnimationHandle() = default;
};

inline Vector4 Pack(float value) {
    return {value, 0, 0, 0};
}
inline Vector4 Pack(Vector2 value) {
    return {value, 0, 0};
}
inline Vector4 Pack(Vector3 value) {
    return {value, 0};
}
inline Vector4 Pack(Color value) {
    return {value.R, value.G, value.B, value.A};
}

template <class Value>
Value Unpack(Vector4 packed) {
    if constexpr (std::same_as<Value, float>) {
        return packed.x;
    } else if constexpr (std::same_as<Value, Color>) {
        return {packed.x, packed.y, packed.z, packed.w};
    } else {
        return Value(packed);
    }
}

}  // namespace detail

/// Changes one property of an object over time. It plays by itself from the next tween step, starting from the value
/// that the property has when its delay is over, and ends silently if the object is destroyed.
///
///     Tween::To(*group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 0, 0.25f).OnComplete({this, &Panel::Close});
class Tween : public detail::AnimationHandle<Tween> {
public:
    static constexpr int kEndlessLoops = std::numeric_limits<int>::max();

    Tween() = default;

    /// `get` and `set` are methods, or lambdas that take the target first. The value is a float, vector or colour.
    template <std::derived_from<Object> Target, class Get, class Set,
              class Value = std::remove_cvref_t<std::invoke_result_t<Get, Target&>>>
    static Tween To(Target& target, Get get, Set set, const std::type_identity_t<Value>& end, float seconds) {
        auto read = [&target, get = std::move(get)] { return detail::Pack(std::invoke(get, target)); };
        auto write = [&target, set = std::move(set)](Vector4 value) {
            std::invoke(set, target, detail::Unpack<Value>(value));
        };
        return {target, std::move(read), std::move(write), detail::Pack(end), seconds};
    }

    static Tween LocalPosition(Transform& target, Vector3 end, float seconds);
    /// Each Euler angle turns the shorter way.
    static Tween LocalRotation(Transform& target, Vector3 endDegrees, float seconds);
    static Tween LocalScale(Transform& target, Vector3 end, float seconds);
    /// Swings by `punch` about the present scale, `vibrato` times a second and dying down, and ends where it began.
    /// `elasticity`, from 0 to 1, is how far it swings to the opposite side.
    static Tween PunchScale(Transform& target, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1);

    Tween SetEase(TweenEase ease) const;
    /// A negative count is endless, and 0 counts as 1.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// Rounds the value to whole numbers throughout.
    Tween SetSnapping() const;
    /// Turns the tween round: the property takes the given value now, and goes back to the one it had.
    Tween From() const;
    /// Called in every frame in which a cycle ended.
    Tween OnLoopComplete(Callback<> callback) const;

private:
    friend class Sequence;

    Tween(const Object& target, std::function<Vector4()> get, std::function<void(Vector4)> set, Vector4 end,
          float seconds);
};

/// Tweens on one time line. It plays by itself like a tween, and completes when the last of them has.
class Sequence : public detail::AnimationHandle<Sequence> {
public:
    Sequence() = default;
    static Sequence Create();

    /// Takes over a tween that has not begun.
    Sequence Insert(float atSeconds, const Tween& tween) const;
    /// Inserts it where the sequence ends so far.
    Sequence Append(const Tween& tween) const;
};

}  // namespace kestu::inline engine
