/*
 * Passes frames from a camera thread to the main thread through one mutex-guarded `Shared`.
 * `Latest` leaves a request and returns at once with the newest frame so far; `Film` takes the
 * request, captures and publishes. The thread owns a reference to the state, and each start makes
 * a new one, so an old thread cannot write into the new source's frames.
 */
#include "platform/camera/camera_feed.h"

#include <utility>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "platform/camera/device_camera.h"

namespace kestu::platform {

std::shared_ptr<const tracking::Frame> CameraFeed::Latest() {
    constexpr int kFrameRate = 30;
    const double seconds = Clock::Current().Time(Timeline::Unscaled) - _startTime;
    // A quarter, so that a display at twice the rate never lands on the border between two shots.
    const auto shot = static_cast<std::int64_t>(seconds * kFrameRate + 0.25);

    const std::scoped_lock lock(_shared->Mutex);
    if (shot >= _nextShot && !_shared->Failure) {
        // Missed shots are skipped: going from shot 10 straight to 25 asks for one frame, not
        // fifteen.
        _nextShot = shot + 1;
        _shared->Wanted = {seconds, DeviceCamera::DeskFrameSize(), DeviceCamera::Current().Viewpoint()};
        // Nothing can come of a bare desk, so stepped time need not wait for it.
        if (!_shared->Owed && !DeviceCamera::Current().IsBareDesk()) _shared->Owed.emplace();
        _shared->Changed.notify_all();
    }
    return _shared->Newest;
}

std::optional<CameraFailure> CameraFeed::Failure() const {
    const std::scoped_lock lock(_shared->Mutex);
    return _shared->Failure;
}

void CameraFeed::WaitUntilIdle() const {
    std::unique_lock lock(_shared->Mutex);
    // A failure must end the wait too, as no thread is left to take the request.
    _shared->Changed.wait(lock, [this] { return _shared->Failure || !(_shared->Wanted || _shared->Busy); });
}

void CameraFeed::Start(CameraOpener open, std::shared_ptr<std::mutex> turn, CameraFailure::Kind ifItFails) {
    _shared = std::make_shared<Shared>();
    _startTime = Clock::Current().Time(Timeline::Unscaled);
    _nextShot = 0;
    _thread.emplace(
        [shared = _shared, open = std::move(open), turn = std::move(turn), ifItFails](const std::stop_token& stop) {
            const std::scoped_lock alone(*turn);
            try {
                shared->Film(open, stop);
            } catch (const std::exception& error) {
                if (stop.stop_requested()) return;
                LogWarning("The camera has failed: {}", error.what());
                const std::scoped_lock lock(shared->Mutex);
                // A frame already delivered proves that the camera had opened, so the caller's
                // reason no longer applies.
                shared->Failure = {shared->Newest ? CameraFailure::Kind::Lost : ifItFails, error.what()};
                shared->Owed.reset();
                shared->Changed.notify_all();
            }
        });
}

void CameraFeed::Shared::Film(const CameraOpener& open, const std::stop_token& stop) {
    if (stop.stop_requested()) return;
    const auto source = open(stop);
    std::unique_lock lock(Mutex);
    // For a live source the condition holds even after a stop, so only the second test ends the
    // loop.
    while (Changed.wait(lock, stop, [&] { return Wanted || source->IsLive(); }) && !stop.stop_requested()) {
        Busy = Wanted.has_value();
        const Shot shot = std::exchange(Wanted, std::nullopt).value_or(Shot());
        // Capturing may block, and `Latest` needs the mutex meanwhile.
        lock.unlock();
        auto frame = source->Capture(shot);
        lock.lock();
        if (frame) Newest = std::make_shared<const tracking::Frame>(std::move(*frame));
        Busy = false;
        // A request that came in during the capture keeps the debt for the next round.
        if (!Wanted) Owed.reset();
        Changed.notify_all();
    }
}

}  // namespace kestu::platform
