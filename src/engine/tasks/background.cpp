/*
 * Four threads take jobs from one waiting list, run them with the mutex released, and put them on
 * a finished list until Collect destroys them.
 */
#include "engine/tasks/background.h"

namespace kestu::inline engine {

Workers::Workers() {
    constexpr int kThreads = 4;
    for (int i = 0; i < kThreads; ++i) _threads.emplace_back(std::bind_front(&Workers::Work, this));
}

void Workers::Submit(std::function<void()> job) {
    const std::scoped_lock lock(_mutex);
    _waiting.emplace_back(std::move(job)).Pending.emplace();
    _wake.notify_one();
}

void Workers::Collect() {
    // Declared before the lock, so the jobs are destroyed after the mutex is released, and their
    // destructors may call Submit.
    std::list<Job> finished;
    const std::scoped_lock lock(_mutex);
    finished.swap(_finished);
}

void Workers::Work(const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    while (_wake.wait(lock, stop, [this] { return !_waiting.empty(); }) && !stop.stop_requested()) {
        std::list<Job> running;
        // Moving the list node keeps the job's captures from being copied or destroyed on this
        // thread.
        running.splice(running.end(), _waiting, _waiting.begin());
        lock.unlock();
        running.front().Run();
        lock.lock();
        running.front().Pending.reset();
        _finished.splice(_finished.end(), running);
    }
}

}  // namespace kestu::inline engine
