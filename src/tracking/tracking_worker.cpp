/*
 * Tracks on one thread, and prepares and searches on others, so that frames keep yielding results
 * meanwhile. Submit leaves a frame in a single slot; Run takes it, has the current picture's
 * Target track it, and stores the outcome for Take. The mutex guards what these share but is
 * released during tracking, when _busy marks the targets as the worker's own.
 */
#include "tracking/tracking_worker.h"

#include <chrono>

namespace kestu::tracking {
namespace {

bool IsReady(const auto& future) {
    // A future without a job counts as not ready, since waiting on it would be undefined.
    return future.valid() && future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::unique_ptr<Tracker> TrackerIfUsable(const std::shared_ptr<const Image>& picture) {
    try {
        return std::make_unique<Tracker>(*picture);
    } catch (const UnusablePicture&) {
        return nullptr;
    }
}

}  // namespace

TrackingWorker::Target::Target(std::shared_ptr<const Image> picture) : Picture(std::move(picture)) {
    if (Picture) Prepared = std::async(std::launch::async, TrackerIfUsable, Picture);
}

TrackedFrame TrackingWorker::Target::Track(const std::shared_ptr<const Frame>& frame) {
    if (!Picture) return {frame, TrackingStatus::NoTarget, {}};
    if (!IsReady(Prepared)) return {frame, TrackingStatus::Searching, {}};
    // An exception other than UnusablePicture stays in the shared future and is thrown here again
    // for each frame.
    Tracker* const tracker = Prepared.get().get();
    if (!tracker) return {frame, TrackingStatus::UnusableTarget, {}};

    std::optional<Sighting> seen = tracker->Follow(*frame);
    if (IsReady(Searching)) {
        // get() leaves Searching invalid, which lets a new search start below. The find stems from
        // an earlier frame, so it is dropped if the follower has recovered by itself.
        if (const std::optional<Sighting> found = Searching.get(); found && !seen) {
            tracker->Resume(*found);
            seen = tracker->Follow(*frame);
        }
    }
    if (!seen && !Searching.valid()) {
        // The copied pointer keeps the frame alive. The tracker outlives the search because
        // Searching is destroyed before Prepared, and its destructor waits for the job.
        Searching = std::async(std::launch::async, [tracker, frame] { return tracker->Search(*frame); });
    }
    return {frame, seen ? TrackingStatus::Tracked : TrackingStatus::Searching, seen};
}

bool TrackingWorker::Target::IsIdle() const {
    return (!Prepared.valid() || IsReady(Prepared)) && (!Searching.valid() || IsReady(Searching));
}

TrackingWorker::TrackingWorker() : _thread([this](const std::stop_token& stop) { Run(stop); }) {}

void TrackingWorker::SetTarget(std::shared_ptr<const Image> picture) {
    const std::lock_guard lock(_mutex);
    if (picture == _picture) return;
    _picture = std::move(picture);
    _result = {};
}

void TrackingWorker::Submit(std::shared_ptr<const Frame> frame) {
    const std::lock_guard lock(_mutex);
    _waiting = std::move(frame);
    _changed.notify_all();
}

std::optional<TrackedFrame> TrackingWorker::Take() {
    const std::lock_guard lock(_mutex);
    if (!_result.valid()) return std::nullopt;
    return _result.get();
}

void TrackingWorker::WaitForFrame() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return !_waiting && !_busy; });
}

void TrackingWorker::WaitUntilIdle() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return !_waiting && !_busy; });
    for (const Target& target : _targets) {
        if (target.Prepared.valid()) target.Prepared.wait();
        if (target.Searching.valid()) target.Searching.wait();
    }
}

void TrackingWorker::Run(const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    // With a frame waiting, the wait returns true even on a stop, hence the second test.
    while (_changed.wait(lock, stop, [this] { return _waiting != nullptr; }) && !stop.stop_requested()) {
        const std::shared_ptr<const Image> picture = _picture;
        std::packaged_task<TrackedFrame()> work(
            [&, frame = std::move(_waiting)] { return TargetFor(picture).Track(frame); });
        // Set before unlocking, or a waiter could see neither a waiting frame nor a busy worker.
        _busy = true;
        lock.unlock();
        work();
        lock.lock();
        _busy = false;
        // A target set during the work makes this result stale. An exception travels in the future
        // to Take.
        if (_picture == picture) _result = work.get_future();
        _changed.notify_all();
    }
}

TrackingWorker::Target& TrackingWorker::TargetFor(const std::shared_ptr<const Image>& picture) {
    // Only the last target is compared, so going back to an earlier picture prepares it anew.
    if (_targets.empty() || _targets.back().Picture != picture) _targets.emplace_back(picture);
    // Dropping one in the middle of a search would hold up the frames until that ends.
    while (_targets.size() > 1 && _targets.front().IsIdle()) _targets.pop_front();
    return _targets.back();
}

}  // namespace kestu::tracking
