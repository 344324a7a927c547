/*
 * Builds the waits on the scheduler's two steps. The token is tested before the condition, so a
 * stop wins when both hold.
 */
#include "engine/tasks/wait.h"

#include "engine/tasks/scheduler.h"

namespace kestu::inline engine {
namespace {

Task<> Wait(Scheduler::Step step, std::stop_token token, std::function<bool()> isOver) {
    return Scheduler::Current().Wait(step, [token = std::move(token), isOver = std::move(isOver)] {
        ThrowIfCancelled(token);
        return isOver();
    });
}

}  // namespace

Task<> NextFrame(std::stop_token token) {
    return Delay(0, std::move(token));
}

Task<> EndOfFrame(std::stop_token token) {
    return Wait(Scheduler::Step::EndOfFrame, std::move(token), [] { return true; });
}

Task<> Delay(float seconds, std::stop_token token, Timeline timeline) {
    // Frame lengths are floats, so sixty sixtieths may fall just short of a second.
    constexpr double kTolerance = 1e-5;
    const Clock& clock = Clock::Current();
    // The frame test matters for a delay of 0, whose end already lies behind the clock. A delay of
    // 1 begun at time 5 is over in the first later frame that reads at least 5.99999.
    return Wait(Scheduler::Step::Tasks, std::move(token),
                [&clock, timeline, frame = clock.Frame(), end = clock.Time(timeline) + seconds - kTolerance] {
                    return clock.Frame() > frame && !(clock.Time(timeline) < end);
                });
}

Task<> WaitUntil(std::function<bool()> condition, std::stop_token token) {
    if (token.stop_requested() || !condition()) {
        return Wait(Scheduler::Step::Tasks, std::move(token), std::move(condition));
    }
    // A condition that already holds gives a finished task, and awaiting it costs no frame. The
    // source dies on return, but its Stop leaves a finished state alone.
    const CompletionSource<> done;
    done.SetResult();
    return done.GetTask();
}

void ThrowIfCancelled(const std::stop_token& token) {
    if (token.stop_requested()) throw OperationCancelled();
}

}  // namespace kestu::inline engine
