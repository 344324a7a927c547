#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/base/object.h"

namespace kestu::inline engine {

/// What awaiting a cancelled or stopped task throws. Unlike other failures it is not logged when nobody catches it.
class OperationCancelled : public std::runtime_error {
public:
    OperationCancelled() : runtime_error("The operation was cancelled.") {}
};

namespace detail {

/// What a task's handles share with whoever completes it: a coroutine, a completion source or the scheduler.
class TaskState : public Activity, public std::enable_shared_from_this<TaskState> {
public:
    ~TaskState() override;

    bool IsDone() const { return _done; }
    /// Ends the task and resumes those who wait for it, inside this call.
    void Finish(std::exception_ptr failure = {});
    void RethrowFailure();
    /// Ends the task as cancelled and unwinds its coroutine; a coroutine that is running goes on to its next wait
    /// first. Waiters hear of it in the next task step, not in the middle of whatever is being torn down.
    void Stop() override;

    // The rest is for the task's own coroutine.

    /// `stopsWithWaiter` marks a coroutine that only runs on behalf of the one awaiting it.
    void Attach(std::coroutine_handle<> coroutine, bool stopsWithWaiter);
    bool IsStopping() const { return _stopping; }
    /// Returns whether the coroutine stays suspended. If it was told to stop, its frame is gone by then.
    bool SuspendOn(TaskState& awaited);
    /// Frees the frame of the coroutine, which is suspended for good, and ends the task.
    void EndCoroutine(std::exception_ptr failure);

private:
    void Resume();
    void ResumeWaiters();

    std::coroutine_handle<> _coroutine;
    std::weak_ptr<TaskState> _awaited;
    std::vector<std::weak_ptr<TaskState>> _waiters;
    std::exception_ptr _failure;
    bool _done = false;
    bool _running = false;
    bool _stopping = false;
    bool _stopsWithWaiter = false;
    bool _failureSeen = false;
};

template <class T>
struct TaskResult : TaskState {
    std::optional<T> Value;
};

template <>
struct TaskResult<void> : TaskState {};

}  // namespace detail
}  // namespace kestu::inline engine
