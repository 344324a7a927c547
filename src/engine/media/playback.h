#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/base/worker_thread.h"
#include "engine/media/mixer.h"
#include "engine/media/video_reader.h"
#include "engine/tasks/background.h"

namespace kestu::inline engine {

/// The thread behind a VideoPlayer, which keeps a few pictures and their sound ready. No call waits for it.
class Playback {
public:
    struct Progress {
        /// Set once the video is open.
        std::optional<VideoProperties> Properties;
        /// Where what has been decoded since the last seek ends; nothing before its first picture.
        std::optional<double> DecodedUntil;
        /// Nothing comes after that.
        bool Ended = false;
        /// Why it has given up; empty while it has not.
        std::string Failure;
    };

    Playback(MediaAccess access, std::string address, bool upright);

    Progress GetProgress() const;
    /// The latest picture that is due at that time, once. The first after a seek is due at any time.
    std::optional<Bitmap> TakePicture(double seconds);
    void Seek(double seconds);
    Voice& Sound() const { return *_shared->Sound; }

private:
    /// The thread keeps this alive while it winds down.
    struct Shared {
        void Decode(const MediaSource& source, bool upright, const std::stop_token& stop);
        bool HasWork() const;
        /// Tells the thread that it may have work.
        void Wake();
        void Hear(TimedSound sound);
        /// Drops the pictures that a later one has overtaken.
        void DropLate();

        const std::shared_ptr<Voice> Sound = Mixer::Current().NewVoice();
        std::mutex Mutex;
        std::condition_variable_any Changed;
        Progress State;
        std::deque<VideoPicture> Pictures;
        /// A seek that the thread has yet to make. Until then, what it decodes is of no use.
        std::optional<double> Sought;
        double Time = 0, SoundUntil = 0;
        /// From when the thread is given work until it has done it.
        std::optional<PendingWork> Owed{std::in_place};
    };

    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
    WorkerThread _thread;
};

}  // namespace kestu::inline engine
