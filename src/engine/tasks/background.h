#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <list>
#include <mutex>
#include <thread>

#include "engine/base/ambient.h"
#include "engine/tasks/wait.h"

namespace kestu::inline engine {

/// Held while another thread owes the main thread a result. Whoever steps the clock by hand asks for these, so as not
/// to run ahead of work that takes real time.
class PendingWork {
public:
    PendingWork() { ++_count; }
    PendingWork(const PendingWork&) = delete;
    PendingWork& operator=(const PendingWork&) = delete;
    ~PendingWork() { --_count; }

    static bool Any() { return _count > 0; }

private:
    static inline std::atomic<int> _count = 0;
};

/// The threads behind `RunInBackground`. When the engine quits, running jobs finish and waiting ones are dropped.
class Workers : public Ambient<Workers> {
public:
    Workers();

    /// The job must not throw. It is destroyed on the main thread, and with it whatever it holds.
    void Submit(std::function<void()> job);
    /// Frees the jobs that have run.
    void Collect();

private:
    struct Job {
        std::function<void()> Run;
        std::optional<PendingWork> Pending;
    };

    void Work(const std::stop_token& stop);

    std::mutex _mutex;
    std::condition_variable_any _wake;
    std::list<Job> _waiting, _finished;
    std::vector<std::jthread> _threads;
};

/// Gives what another thread promises, or throws it, in the task step after it is there.
template <class T>
Task<T> WhenReady(std::future<T> future, std::stop_token token = {}) {
    co_await WaitUntil([&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, token);
    co_return future.get();
}

/// Runs `work` off the main thread, and gives what it returns or throws. It may outlive its caller, so it captures by
/// value; and it shares a few threads, so work that takes minutes gets a thread of its own instead.
template <std::invocable Work>
auto RunInBackground(Work work, std::stop_token token = {}) {
    const auto job = std::make_shared<std::packaged_task<std::invoke_result_t<Work>()>>(std::move(work));
    auto result = WhenReady(job->get_future(), std::move(token));
    Workers::Current().Submit([job] { (*job)(); });
    return result;
}

}  // namespace kestu::inline engine
