/*
 * Carries a task from running to done and wakes the coroutines that await it. A coroutine suspends
 * through SuspendOn, which registers it with the awaited state, and continues through Resume once
 * that state ends. Stop destroys a suspended frame instead, and leaves its waiters to the
 * scheduler.
 */
#include "engine/tasks/task_state.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/tasks/scheduler.h"

namespace kestu::inline engine::detail {

TaskState::~TaskState() {
    if (!_failure || _failureSeen) return;
    try {
        std::rethrow_exception(_failure);
    } catch (const OperationCancelled&) {  // NOLINT(bugprone-empty-catch): somebody asked for it
    } catch (...) {
        LogException(_failure);
    }
}

void TaskState::Finish(std::exception_ptr failure) {
    if (std::exchange(_done, true)) return;
    _failure = std::move(failure);
    ResumeWaiters();
}

void TaskState::RethrowFailure() {
    _failureSeen = true;
    if (_failure) std::rethrow_exception(_failure);
}

void TaskState::Stop() {
    if (_done) return;
    _stopping = true;
    // A running frame cannot be destroyed, so SuspendOn calls Stop again at the next await.
    if (_running) return;

    const auto self = shared_from_this();
    _done = true;
    _failure = std::make_exception_ptr(OperationCancelled());
    if (const auto awaited = _awaited.lock(); awaited && awaited->_stopsWithWaiter) awaited->Stop();
    if (_coroutine) std::exchange(_coroutine, {}).destroy();
    if (!_waiters.empty() && Scheduler::Exists()) Scheduler::Current().Post([self] { self->ResumeWaiters(); });
}

void TaskState::Attach(std::coroutine_handle<> coroutine, bool stopsWithWaiter) {
    _coroutine = coroutine;
    _stopsWithWaiter = stopsWithWaiter;
    _running = true;
}

bool TaskState::SuspendOn(TaskState& awaited) {
    // A stopping coroutine must not go on, even when the result is already there.
    if (awaited._done && !_stopping) return false;
    _running = false;
    _awaited = awaited.weak_from_this();
    if (_stopping) {
        Stop();
    } else {
        awaited._waiters.push_back(weak_from_this());
    }
    return true;
}

void TaskState::EndCoroutine(std::exception_ptr failure) {
    // The promise in the frame holds a reference to this state, perhaps the last one.
    const auto self = shared_from_this();
    std::exchange(_coroutine, {}).destroy();
    Finish(std::move(failure));
}

void TaskState::Resume() {
    // A waiter stopped in the meantime is still listed with what it awaited, but has no frame to
    // resume.
    if (_done) return;
    _running = true;
    _coroutine.resume();
}

void TaskState::ResumeWaiters() {
    const auto self = shared_from_this();
    for (const auto& weak : std::exchange(_waiters, {})) {
        if (const auto waiter = weak.lock()) waiter->Resume();
    }
}

}  // namespace kestu::inline engine::detail
