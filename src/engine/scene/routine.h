#pragma once

#include "engine/scene/component.h"
#include "engine/tasks/wait.h"

namespace kestu::inline engine {

/// A coroutine that runs on a component: the one it is a method of, or else the first that it takes by reference.
/// It runs at once, like a `Task`, but stops when the component's object is deactivated, and does not start on an
/// inactive one. A routine that another awaits stops with that one. Default-constructed, it stands for none.
class Routine : public Task<> {
public:
    struct promise_type : detail::Promise<void> {
        /// Lets the routine run, unless it was stopped before its first line.
        struct Begin {
            bool await_ready() const noexcept { return !Stopped; }
            void await_suspend(auto coroutine) const noexcept { coroutine.promise().State->EndCoroutine({}); }
            void await_resume() const noexcept {}

            bool Stopped;
        };

        template <class... Parameters>
        promise_type(Parameters&... parameters) {
            static_assert((std::convertible_to<Parameters*, Component*> || ...), "A routine runs on a component.");
            State->Attach(std::coroutine_handle<promise_type>::from_promise(*this), true);
            detail::FirstParameter<Component>(parameters...)->AdoptRoutine(State);
        }

        Routine get_return_object() { return Routine(State); }
        Begin initial_suspend() noexcept { return {State->IsStopping()}; }
    };

    Routine() : Task(std::make_shared<detail::TaskResult<void>>()) { State().Finish(); }

    void Stop() const { State().Stop(); }

private:
    using Task::Task;
};

}  // namespace kestu::inline engine
