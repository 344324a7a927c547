/*
 * Run publishes a round under the mutex, and then the caller and the threads draw indices from one
 * atomic counter until it reaches the count. The last thread to finish wakes the caller.
 */
#include "engine/base/thread_team.h"

#include <utility>

#include <pthread.h>

namespace kestu::inline engine {

ThreadTeam::ThreadTeam(int size, const std::string& name) {
    for (int thread = 1; thread < size; ++thread) {
        _threads.emplace_back([this, name](const std::stop_token& stop) {
            // Linux allows a thread name 15 characters and a terminator.
            pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
            Work(stop);
        });
    }
}

ThreadTeam::~ThreadTeam() {
    // Each jthread requests a stop, which ends the wait in Work, and then joins.
    _threads.clear();
}

void ThreadTeam::Run(int count, const std::function<void(int)>& part) {
    if (count <= 0) return;
    {
        const std::scoped_lock lock(_mutex);
        _part = &part;
        _count = count;
        _next = 0;
        // Counts even threads that will get no part, since Run must not return while one may still
        // read _part.
        _busy = static_cast<int>(_threads.size());
        ++_round;
    }
    _changed.notify_all();
    TakeParts();
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _busy == 0; });
    _part = nullptr;
    if (_failure) std::rethrow_exception(std::exchange(_failure, nullptr));
}

void ThreadTeam::Work(const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    // From 0, which it was when the team was made, since a round may begin before this thread does.
    for (int seen = 0;; seen = _round) {
        if (!_changed.wait(lock, stop, [&] { return _round != seen; })) return;
        // Parts run unlocked, both to overlap and because TakeParts locks the mutex on failure.
        lock.unlock();
        TakeParts();
        lock.lock();
        if (--_busy == 0) _changed.notify_all();
    }
}

void ThreadTeam::TakeParts() {
    for (int index = 0; (index = _next.fetch_add(1)) < _count;) {
        try {
            (*_part)(index);
        } catch (...) {
            const std::scoped_lock lock(_mutex);
            if (!_failure) _failure = std::current_exception();
        }
    }
}

}  // namespace kestu::inline engine
