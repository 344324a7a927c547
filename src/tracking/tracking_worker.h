#pragma once

#include <condition_variable>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "tracking/tracker.h"

namespace kestu::tracking {

enum class TrackingStatus { NoTarget, UnusableTarget, Searching, Tracked };

/// Drawing content at `Seen` over this very frame is what keeps it from swimming on the print.
struct TrackedFrame {
    std::shared_ptr<const Frame> Source;
    TrackingStatus Status;
    /// Set just when the status is Tracked.
    std::optional<Sighting> Seen;
};

/// Runs a Tracker off the caller's thread. Frames keep coming through while it prepares a target or searches for one,
/// and only the newest is ever kept waiting. Nothing here blocks but the waits and the destructor.
class TrackingWorker {
public:
    TrackingWorker();

    /// The picture to track, or null for none. No sighting of the one before is delivered after this.
    void SetTarget(std::shared_ptr<const Image> picture);
    /// Takes the place of a frame that is still waiting.
    void Submit(std::shared_ptr<const Frame> frame);
    /// The newest result, once. Throws what tracking that frame threw.
    std::optional<TrackedFrame> Take();

    /// Until the submitted frame has its result. For stepped time.
    void WaitForFrame();
    /// Until the submitted frame, and any preparation or search that it started, is done. For stepped time.
    void WaitUntilIdle();

private:
    // A picture's Tracker, and its slow jobs, which have threads of their own.
    struct Target {
        explicit Target(std::shared_ptr<const Image> picture);
        TrackedFrame Track(const std::shared_ptr<const Frame>& frame);
        bool IsIdle() const;

        std::shared_ptr<const Image> Picture;
        std::shared_future<std::unique_ptr<Tracker>> Prepared;
        std::future<std::optional<Sighting>> Searching;
    };

    void Run(const std::stop_token& stop);
    Target& TargetFor(const std::shared_ptr<const Image>& picture);

    std::mutex _mutex;
    std::condition_variable_any _changed;
    std::shared_ptr<const Image> _picture;
    std::shared_ptr<const Frame> _waiting;
    std::future<TrackedFrame> _result;
    bool _busy = false;
    // The current one is last; the others linger until their jobs end. The worker's thread owns them while it is busy.
    std::list<Target> _targets;
    // Last, so that it stops before the rest goes.
    std::jthread _thread;
};

}  // namespace kestu::tracking
