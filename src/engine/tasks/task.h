#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "engine/tasks/task_state.h"

namespace kestu::inline engine {

template <class T = void>
class Task;

namespace detail {

/// The first of a coroutine's parameters, `*this` included, that is a Wanted.
template <class Wanted>
Wanted* FirstParameter(auto&... parameters) {
    Wanted* found = nullptr;
    [[maybe_unused]] const auto consider = [&]<class P>(P& parameter) {
        if constexpr (std::convertible_to<P*, Wanted*>) found = found ? found : &parameter;
    };
    (consider(parameters), ...);
    return found;
}

/// Ties a coroutine to its owner, or to the engine when it has none.
void AdoptCoroutine(const Object* owner, std::weak_ptr<Activity> coroutine);

template <class T>
struct PromiseBase {
    struct End : std::suspend_always {
        void await_suspend(auto coroutine) noexcept {
            coroutine.promise().State->EndCoroutine(std::move(coroutine.promise().Failure));
        }
    };

    std::suspend_never initial_suspend() noexcept { return {}; }
    End final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { Failure = std::current_exception(); }

    std::shared_ptr<TaskResult<T>> State = std::make_shared<TaskResult<T>>();
    std::exception_ptr Failure;
};

template <class T>
struct Promise : PromiseBase<T> {
    void return_value(T value) { this->State->Value.emplace(std::move(value)); }
};

template <>
struct Promise<void> : PromiseBase<void> {
    void return_void() {}
};

}  // namespace detail

/// The result of work that may take frames. As a coroutine it runs at once, up to its first wait, and is resumed on
/// the main thread. Dropping the handle lets it run on; a failure that nobody awaited is then logged.
///
/// A coroutine belongs to the `Object` that it is a method of, or else the first that it takes by reference. When the
/// owner is destroyed the coroutine is unwound and never resumed, and awaiting it throws `OperationCancelled`.
/// Take every other parameter by value, and never make a capturing lambda a coroutine.
template <class T>
class Task {
public:
    struct promise_type : detail::Promise<T> {
        promise_type(auto&... parameters) {
            this->State->Attach(std::coroutine_handle<promise_type>::from_promise(*this), false);
            detail::AdoptCoroutine(detail::FirstParameter<const Object>(parameters...), this->State);
        }
        Task get_return_object() { return Task(this->State); }
    };

    explicit Task(std::shared_ptr<detail::TaskResult<T>> state) : _state(std::move(state)) {}

    /// Finished, failed or cancelled.
    bool IsDone() const { return _state->IsDone(); }

    /// The value of a task that is done, or its failure rethrown. A value that cannot be copied is there only once.
    T Result() const {
        if (!IsDone()) throw std::logic_error("The task is not done yet.");
        _state->RethrowFailure();
        // Done without a failure, so there is a value.
        if constexpr (std::is_copy_constructible_v<T>) {
            return *_state->Value;  // NOLINT(bugprone-unchecked-optional-access)
        } else if constexpr (!std::is_void_v<T>) {
            return std::move(*_state->Value);
        }
    }

    // Always goes through await_suspend, which is where a coroutine that was told to stop does so.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(auto waiter) const { return waiter.promise().State->SuspendOn(*_state); }
    T await_resume() const { return Result(); }

protected:
    detail::TaskState& State() const { return *_state; }

private:
    std::shared_ptr<detail::TaskResult<T>> _state;
};

/// Makes a task out of a callback. Copies share the task; the first outcome counts, and its waiters resume inside that
/// call. When the last copy goes without an outcome the task is cancelled, so nobody waits for ever.
template <class T = void>
class CompletionSource {
public:
    Task<T> GetTask() const { return Task<T>(_promise->State); }

    void SetResult() const
        requires std::is_void_v<T>
    {
        _promise->State->Finish();
    }

    template <std::convertible_to<T> U = T>
    void SetResult(U value) const {
        if (!_promise->State->IsDone()) _promise->State->Value.emplace(std::move(value));
        _promise->State->Finish();
    }

    void SetFailure(std::exception_ptr failure) const { _promise->State->Finish(std::move(failure)); }
    void Cancel() const { SetFailure(std::make_exception_ptr(OperationCancelled())); }

private:
    struct Promise {
        std::shared_ptr<detail::TaskResult<T>> State = std::make_shared<detail::TaskResult<T>>();
        ~Promise() { State->Stop(); }
    };

    std::shared_ptr<Promise> _promise = std::make_shared<Promise>();
};

}  // namespace kestu::inline engine
