/*
 * Moves animations along in time. Each frame the player adds the time passed on an animation's own
 * timeline and calls AdvanceTo, which waits out the delay, shows the state and completes at the
 * end. Finished, killed and released entries are dropped after the loop.
 */
#include "engine/tween/animation.h"

#include <cmath>
#include <limits>

#include "engine/base/log.h"

namespace kestu::inline engine {

void detail::Animation::AdvanceTo(double time, bool withCallbacks) {
    // Frame lengths are floats, so sixty sixtieths may fall just short of a second.
    constexpr double kTolerance = 1e-5;
    const bool ends = time >= Length() - kTolerance;
    if (!IsActive() || (time < Delay && !ends)) return;

    Show(ends ? std::numeric_limits<double>::infinity() : time - Delay, withCallbacks);
    // Showing may run callbacks that kill this animation, and then it must not complete as well.
    if (!ends || !IsActive()) return;
    // Over before the callback runs, so completing it again from there does nothing.
    Kill();
    if (withCallbacks) Guarded(Completed);
}

double detail::SaneSeconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

void TweenPlayer::Release(const detail::Animation& animation) {
    for (Playing& each : _playing) {
        // Emptied and not erased, since Update may be walking the list by index.
        if (each.Animation.get() == &animation) each.Animation.reset();
    }
}

void TweenPlayer::KillTweensOf(const Object& target) {
    for (const Playing& each : _playing) {
        if (each.Animation && each.Animation->Targets(target)) each.Animation->Kill();
    }
}

void TweenPlayer::Update() {
    // By index: callbacks start more, which wait for the next frame.
    for (std::size_t i = 0, count = _playing.size(); i < count; ++i) {
        // A copy, because callbacks may release the entry or make the list reallocate while the
        // animation runs.
        const auto animation = _playing[i].Animation;
        if (!animation) continue;
        try {
            animation->AdvanceTo(_playing[i].Time += Clock::Current().DeltaTime(animation->RunsOn), true);
        } catch (...) {
            // Otherwise it could throw again in every frame.
            animation->Kill();
            LogException(std::current_exception());
        }
    }
    std::erase_if(_playing, [](const Playing& each) { return !each.Animation || !each.Animation->IsActive(); });
}

}  // namespace kestu::inline engine
