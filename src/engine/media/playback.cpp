/*
 * Decodes a source on a thread of its own and hands out its pictures as they fall due. TakePicture
 * and Seek set the time and wake the thread, which keeps a short queue of pictures filled, while
 * Hear passes the sound on. Both sides meet in Shared under one mutex, and an exception ends the
 * decoding and is kept as the failure in State.
 */
#include "engine/media/playback.h"

#include <algorithm>
#include <utility>

#include "engine/media/audio_clip.h"

namespace kestu::inline engine {
namespace {

constexpr std::size_t kPicturesAhead = 4;

}  // namespace

Playback::Playback(MediaAccess access, std::string address, bool upright)
    : _thread([shared = _shared, access = std::move(access), address = std::move(address),
               upright](const std::stop_token& stop) {
          try {
              shared->Decode(access.Resolve(address), upright, stop);
          } catch (const std::exception& error) {
              // Unwinding has already released Decode's lock, so this cannot deadlock.
              const std::scoped_lock lock(shared->Mutex);
              shared->State.Failure = error.what();
              shared->Owed.reset();
          }
      }) {}

Playback::Progress Playback::GetProgress() const {
    const std::scoped_lock lock(_shared->Mutex);
    return _shared->State;
}

// With pictures at 1.00, 1.04 and 1.08, a call for 1.05 drops the first, returns the second and
// leaves the third.
std::optional<Bitmap> Playback::TakePicture(double seconds) {
    const std::scoped_lock lock(_shared->Mutex);
    auto& pictures = _shared->Pictures;
    _shared->Time = seconds;
    _shared->DropLate();
    if (pictures.empty() || pictures.front().Time > seconds + kTimeStampRounding) return std::nullopt;
    Bitmap due = std::move(pictures.front().Pixels);
    pictures.pop_front();
    _shared->Wake();
    return due;
}

void Playback::Seek(double seconds) {
    const std::scoped_lock lock(_shared->Mutex);
    _shared->Sought = _shared->Time = seconds;
    _shared->SoundUntil = 0;
    _shared->State.DecodedUntil.reset();
    _shared->State.Ended = false;
    _shared->Pictures.clear();
    _shared->Sound->Clear();
    _shared->Wake();
}

void Playback::Shared::Decode(const MediaSource& source, bool upright, const std::stop_token& stop) {
    VideoReader reader(source, {.Upright = upright, .Listener = std::bind_front(&Shared::Hear, this), .Stop = stop});
    std::unique_lock lock(Mutex);
    State.Properties = reader.Properties();

    while (Changed.wait(lock, stop, [this] { return HasWork(); }) && !stop.stop_requested()) {
        const auto sought = std::exchange(Sought, std::nullopt);
        // Callers need not wait while the reader works, and Hear can take the same mutex.
        lock.unlock();
        if (sought) reader.Seek(*sought);
        auto picture = reader.Next();
        lock.lock();
        // A seek arrived during the read, so this picture belongs to the old place and is dropped.
        if (Sought) continue;

        if (picture) {
            const double end = picture->Time + 1 / reader.Properties().FrameRate;
            // The first picture after a start or seek may lie past the time asked for, and is
            // pulled back to be due at once: after Seek(5), 5.02 becomes 5.
            if (!State.DecodedUntil) picture->Time = std::min(picture->Time, Time);
            State.DecodedUntil = end;
            Pictures.push_back(std::move(*picture));
            DropLate();
        } else {
            // Sound can outlast the last picture, so the later end counts.
            State.DecodedUntil = std::max(State.DecodedUntil.value_or(0), SoundUntil);
            State.Ended = true;
        }
        if (!HasWork()) Owed.reset();
    }
}

bool Playback::Shared::HasWork() const {
    // A seek counts as work even with a full queue.
    return State.Failure.empty() && (Sought || (!State.Ended && Pictures.size() < kPicturesAhead));
}

void Playback::Shared::Wake() {
    // Reads shared state, so callers must hold Mutex.
    if (!Owed && HasWork()) Owed.emplace();
    Changed.notify_one();
}

void Playback::Shared::Hear(TimedSound sound) {
    const std::scoped_lock lock(Mutex);
    // Sound is left out if a seek is pending, if it ends before what is already covered, or if it
    // reaches too far ahead.
    const double end = static_cast<double>(sound.End()) / kSampleRate;
    // Where pictures are few and far between, all the sound up to the next one is decoded at once.
    if (Sought || end <= std::max(Time, SoundUntil) || end > Time + AudioClip::kMaxSeconds) return;
    SoundUntil = end;
    Sound->Add(sound.Start, std::make_shared<const Samples>(std::move(sound.Sound)));
}

// The last picture stays however late it is, so that a slow decoder still has something to show.
void Playback::Shared::DropLate() {
    while (Pictures.size() > 1 && Pictures[1].Time <= Time + kTimeStampRounding) Pictures.pop_front();
}

}  // namespace kestu::inline engine
