#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kestu::inline engine {

/// Threads that share out one piece of work after another for as long as the team lives, so that work done again and
/// again starts no thread each time. The caller works beside them. One caller at a time.
class ThreadTeam {
public:
    /// Of `size` with the caller, so it starts one thread fewer. The threads bear the name, which a system shows.
    ThreadTeam(int size, const std::string& name);
    ThreadTeam(const ThreadTeam&) = delete;
    ThreadTeam& operator=(const ThreadTeam&) = delete;
    /// Waits for nothing but the threads, which have no work by then.
    ~ThreadTeam();

    int Size() const { return static_cast<int>(_threads.size()) + 1; }
    /// Calls `part` once with each of 0 to `count - 1`, on whichever thread is free, and returns when all have. What
    /// the first to fail throws is thrown here, once the others are done.
    void Run(int count, const std::function<void(int)>& part);

private:
    void Work(const std::stop_token& stop);
    void TakeParts();

    std::mutex _mutex;
    std::condition_variable_any _changed;
    const std::function<void(int)>* _part = nullptr;
    int _count = 0;
    std::atomic<int> _next = 0;
    /// Counts the pieces of work, so that a thread sees each new one once.
    int _round = 0;
    /// Of the threads, those yet to finish this round.
    int _busy = 0;
    std::exception_ptr _failure;
    std::vector<std::jthread> _threads;
};

}  // namespace kestu::inline engine
