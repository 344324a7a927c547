/*
 * Steers a `Playback`, whose thread decodes, from the engine's update. The public calls change
 * flags and time or ask for a seek; `Update` then reads the progress, moves time, shows the
 * picture that is due and raises events. The length and frame rate are known only after the first
 * picture, so `_prepared` guards seeking and stepping.
 */
#include "engine/media/video_player.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/data/description.h"
#include "engine/media/playback.h"

namespace kestu::inline engine {
namespace {

/// How far time may run ahead of the decoder, so that one slow picture does not break the sound.
constexpr double kMostLateness = 0.25;

}  // namespace

void VideoPlayer::Describe(Description<VideoPlayer>& type) {
    type.Name("VideoPlayer");
    type.Field("loop", &VideoPlayer::_looping);
    type.Field("playOnAwake", &VideoPlayer::_playOnAwake);
    type.Field("upright", &VideoPlayer::_upright);
    type.Field("solo", &VideoPlayer::_solo);
}

// Defined here because the header only declares `Playback`, and the `unique_ptr` needs the whole
// type to delete it.
VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetUrl(std::string url) {
    if (url == _url) return;
    Release();
    _url = std::move(url);
}

void VideoPlayer::Prepare() {
    if (_playback || _url.empty() || !IsRunning()) return;
    _playback = std::make_unique<Playback>(Statics::Get<MediaAccess>(), _url, _upright);
    _waiting = true;
}

void VideoPlayer::Play() {
    Prepare();
    if (IsAtEnd()) SetTime(0);
    // `Prepare` may have refused, and then the wish to play is dropped rather than kept for later.
    _wantsToPlay = _playback != nullptr;
}

void VideoPlayer::Pause() {
    // Clearing `_started` stops time in `Update` and lets `Started` be raised again on resuming.
    _wantsToPlay = _started = false;
    if (_playback) _playback->Sound().Pause();
}

void VideoPlayer::Stop() {
    Pause();
    SetTime(0);
}

void VideoPlayer::StepForward() {
    Pause();
    if (!_prepared || IsAtEnd()) return;
    // From frame 10 at 30 frames a second, time becomes 11/30. No seek is needed, as the decoder
    // is moving forward anyway.
    _time = static_cast<double>(Frame() + 1) / _properties.FrameRate;
    if (IsAtEnd()) _time = Length();
    _waiting = true;
}

void VideoPlayer::SetTime(double seconds) {
    if (!_prepared) return;
    // The comparison also turns NaN into 0. While the length is unknown, every time becomes 0.
    seconds = seconds > 0 ? std::min(seconds, Length()) : 0;
    if (std::exchange(_time, seconds) == seconds) return;
    _playback->Seek(seconds);
    _waiting = true;
}

std::int64_t VideoPlayer::Frame() const {
    // A time such as 11/30 may multiply back to just under 11, and the small addition keeps that
    // from being cut to 10.
    return IsAtEnd() ? FrameCount() : static_cast<std::int64_t>(_time * _properties.FrameRate + 1e-6);
}

std::int64_t VideoPlayer::FrameCount() const {
    return std::llround(Length() * _properties.FrameRate);
}

void VideoPlayer::OnEnable() {
    if (_solo) Mixer::Current().SetSoloist(this);
    if (_playOnAwake) Play();
}

void VideoPlayer::Update() {
    if (!_playback) return;
    if (Mixer::Current().MustWait(*this)) return _playback->Sound().Pause();
    const Playback::Progress progress = _playback->GetProgress();
    if (!progress.Failure.empty()) return Fail(progress.Failure);
    if (!progress.DecodedUntil || !progress.Properties) return;

    // With pictures decoded up to 4.0, time may run to 4.25, but only to 4.0 if nothing follows.
    const double reachable = *progress.DecodedUntil + (progress.Ended ? 0 : kMostLateness);
    // The outer maximum keeps time from running backwards when `reachable` lies behind it, as it
    // may just after a seek.
    if (_started) _time = std::max(_time, std::min(_time + Clock::Current().DeltaTime(Timeline::Unscaled), reachable));
    _waiting = !progress.Ended && _time + kTimeStampRounding >= *progress.DecodedUntil;
    ShowPicture();

    // One event at most, and last: a listener may do anything to the player.
    if (!_prepared) {
        _prepared = true;
        _properties = *progress.Properties;
        PrepareCompleted.Raise();
    } else if (_wantsToPlay && (IsAtEnd() || (progress.Ended && _time >= reachable))) {
        // Either time has come to the stated length, or the decoder ran out earlier.
        ReachEnd();
    } else if (_wantsToPlay) {
        // The sound rests while time is held at `reachable`, so that it does not run away from the
        // pictures.
        _time < reachable ? _playback->Sound().Follow(_time, _muted ? 0 : _volume) : _playback->Sound().Pause();
        if (!std::exchange(_started, true)) Started.Raise();
    }
}

void VideoPlayer::ShowPicture() {
    auto picture = _playback->TakePicture(_time);
    if (!picture) return;
    if (_texture) return _texture->SetOpaquePixels(std::move(*picture));
    _texture = std::make_shared<Texture>(std::move(*picture), TextureOptions{.Mipmaps = false, .HasAlpha = false});
}

void VideoPlayer::ReachEnd() {
    // A file that does not state its duration gets the time reached as its length, so the end can
    // be recognised from now on.
    if (Length() <= 0) _properties.Duration = _time;
    _time = Length();
    // A loop leaves `_started` set, so `Started` is not raised at each pass.
    _looping ? SetTime(0) : Pause();
    LoopPointReached.Raise();
}

void VideoPlayer::Fail(const std::string& reason) {
    LogWarning("Cannot play {}: {}", _url, reason);
    // Releasing first lets a listener set a new URL or prepare again without its work being
    // undone. The reason belongs to the copy of the progress in `Update`, so it outlives the
    // playback.
    Release();
    ErrorReceived.Raise(reason);
}

void VideoPlayer::Release() {
    // Comes first, since it needs the playback to silence the sound.
    Pause();
    _playback.reset();
    _prepared = false;
    _time = 0;
}

}  // namespace kestu::inline engine
