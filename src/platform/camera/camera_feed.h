#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

#include "engine/base/worker_thread.h"
#include "engine/tasks/background.h"
#include "platform/camera/camera_source.h"

namespace kestu::platform {

struct CameraFailure {
    enum class Kind {
        /// Missing, in use, or no camera, video or picture at all.
        Unavailable,
        AccessDenied,
        /// It has given frames, and then stopped.
        Lost
    };

    Kind What;
    std::string Message;
};

/// The open camera, which runs on a thread of its own for as long as somebody holds this. Main thread only.
class CameraFeed {
public:
    /// The newest frame, or null before the first; a new frame is a new pointer. Call it in every update: the desk and
    /// a video file film only when asked, thirty times in a second of the engine's time.
    std::shared_ptr<const tracking::Frame> Latest();
    /// Once there is one, no more frames come. Opening the camera anew tries again.
    std::optional<CameraFailure> Failure() const;

    /// Blocks until the frame last asked for has been filmed. For stepped time.
    void WaitUntilIdle() const;

private:
    friend class DeviceCamera;

    struct Shared {
        void Film(const CameraOpener& open, const std::stop_token& stop);

        std::mutex Mutex;
        std::condition_variable_any Changed;
        std::optional<Shot> Wanted;
        bool Busy = false;
        std::optional<PendingWork> Owed;
        std::shared_ptr<const tracking::Frame> Newest;
        std::optional<CameraFailure> Failure;
    };

    /// Drops the source that it had. The new one opens once `turn` is free, which is when that one has closed.
    void Start(CameraOpener open, std::shared_ptr<std::mutex> turn, CameraFailure::Kind ifItFails);

    std::shared_ptr<Shared> _shared;
    std::optional<WorkerThread> _thread;
    double _startTime = 0;
    std::int64_t _nextShot = 0;
};

}  // namespace kestu::platform
