#pragma once

#include <vector>

#include "engine/base/ambient.h"
#include "engine/base/callback.h"
#include "engine/base/clock.h"

namespace kestu::inline engine {
namespace detail {

/// What a tween or a sequence is, behind its handle: something that can be shown as it is at a time.
class Animation {
public:
    virtual ~Animation() = default;

    bool IsActive() const { return !_over && !HasLostTarget(); }
    /// Seconds from its beginning to its end, delay and loops included.
    double Length() const { return Delay + PlayLength(); }
    virtual bool Targets(const Object& /*object*/) const { return false; }

    /// Moves on to `time`, and completes if that is its length or more.
    void AdvanceTo(double time, bool withCallbacks);
    void Kill() { _over = true; }

    double Delay = 0;
    Timeline RunsOn = Timeline::Game;
    Callback<> Completed;

protected:
    virtual double PlayLength() const = 0;
    virtual bool HasLostTarget() const { return false; }
    /// `time` does not count the delay, and is infinite at the end.
    virtual void Show(double time, bool withCallbacks) = 0;

private:
    bool _over = false;
};

/// Negative, infinite and NaN lengths, which scene documents may hold, count as none.
double SaneSeconds(float seconds);

}  // namespace detail

/// Advances every tween and sequence once a frame, oldest first.
class TweenPlayer : public Ambient<TweenPlayer> {
public:
    void Play(std::shared_ptr<detail::Animation> animation) { _playing.push_back({std::move(animation)}); }
    /// For a sequence that takes the animation over.
    void Release(const detail::Animation& animation);
    /// Stops the tweens of that object where they are, without their callbacks. Sequences go on.
    void KillTweensOf(const Object& target);

    void Update();

private:
    struct Playing {
        std::shared_ptr<detail::Animation> Animation;
        double Time = 0;
    };

    std::vector<Playing> _playing;
};

}  // namespace kestu::inline engine
