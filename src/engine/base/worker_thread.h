#pragma once

#include <functional>
#include <stop_token>

namespace kestu::inline engine {

/// A thread for long work that the main thread must never wait for. Destroying it asks the work to stop, and leaves it
/// to wind down; only the engine's end waits for that. So the work must own all that it uses. Main thread only.
class WorkerThread {
public:
    /// What `work` throws is logged.
    explicit WorkerThread(std::function<void(std::stop_token)> work);
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    ~WorkerThread() { _stop.request_stop(); }

private:
    std::stop_source _stop;
};

}  // namespace kestu::inline engine
