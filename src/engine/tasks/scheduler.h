#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/base/ambient.h"
#include "engine/tasks/task.h"

namespace kestu::inline engine {

/// Ends the waits of tasks and routines at their place in the frame, and owns the coroutines that nothing else does.
class Scheduler : public Object, public Ambient<Scheduler> {
public:
    enum class Step { Tasks, EndOfFrame };

    /// A task that is done once `isOver` holds at that step of a frame, or fails with what `isOver` throws.
    Task<> Wait(Step step, std::function<bool()> isOver);
    /// Runs `work` in the next task step.
    void Post(std::function<void()> work) { _posted.push_back(std::move(work)); }

    void Run(Step step);
    /// Unwinds the coroutines that it owns.
    void Shutdown() { Expire(); }

private:
    struct Waiting {
        std::weak_ptr<detail::TaskState> Task;  // Weak, so the condition of an unwound coroutine is never tested.
        std::function<bool()> IsOver;

        bool TryFinish() const;
    };

    std::array<std::vector<Waiting>, 2> _waiting;
    std::vector<std::function<void()>> _posted;
};

}  // namespace kestu::inline engine
