/*
 * Keeps a list of conditions for either step of a frame, and tests them when Run is called for
 * that step. The caller of Wait holds the shared state while the list refers to it weakly, so an
 * abandoned wait drops out at the next Run.
 */
#include "engine/tasks/scheduler.h"

#include "engine/base/log.h"

namespace kestu::inline engine {

void detail::AdoptCoroutine(const Object* owner, std::weak_ptr<Activity> coroutine) {
    (owner ? *owner : Scheduler::Current()).Adopt(std::move(coroutine));
}

Task<> Scheduler::Wait(Step step, std::function<bool()> isOver) {
    auto state = std::make_shared<detail::TaskResult<void>>();
    _waiting[static_cast<int>(step)].push_back({state, std::move(isOver)});
    return Task<>(std::move(state));
}

void Scheduler::Run(Step step) {
    if (step == Step::Tasks) {
        // The list is taken out first, so work posted by this work runs in the next task step.
        for (const auto& work : std::exchange(_posted, {})) Guarded(work);
    }

    // Waits that begin during this step are left for the next frame, behind the older ones.
    auto& waiting = _waiting[static_cast<int>(step)];
    auto older = std::exchange(waiting, {});
    std::erase_if(older, std::mem_fn(&Waiting::TryFinish));
    waiting.insert(waiting.begin(), std::move_iterator(older.begin()), std::move_iterator(older.end()));
}

bool Scheduler::Waiting::TryFinish() const {
    const auto task = Task.lock();
    if (!task) return true;
    std::exception_ptr failure;
    try {
        if (!IsOver()) return false;
    } catch (...) {
        failure = std::current_exception();
    }
    // Outside the try, so nothing thrown while waiters resume is taken for a failure of the
    // condition.
    task->Finish(std::move(failure));
    return true;
}

}  // namespace kestu::inline engine
