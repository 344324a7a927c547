/*
 * Runs the video window: it starts the player on the requested address and brings the picture,
 * controls, ring and labels up to date once a frame. `Begin` is the common start, reached when the
 * window is enabled and when it gets new properties while running. Taps and seeking change the
 * player or the controls' remaining time, and `LateUpdate` then draws whatever state results. The
 * window asks to close when the video reaches its end.
 */
#include "ar/movie/movie_player_window.h"

#include "core/managers/app_manager.h"
#include "engine/base/clock.h"
#include "engine/input/input.h"

namespace kestu::ar {
namespace {

constexpr float kControlsSeconds = 3;
constexpr float kFadeSeconds = 0.2f;
/// A shorter wait would only make the ring flicker.
constexpr float kPatienceSeconds = 0.3f;

/// "1:05", or "2:01:05".
std::string ClockText(double time) {
    // Drops the fraction, so 65.9 seconds read "1:05". The hour appears from 3600 on, which reads
    // "1:00:00".
    const auto seconds = static_cast<std::int64_t>(time);
    if (seconds < 3600) return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
    return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

}  // namespace

void MoviePlayerWindow::Describe(Description<MoviePlayerWindow>& type) {
    type.Extends<WindowBehaviour>().Name("MoviePlayerWindow");
    type.Field("player", &MoviePlayerWindow::_player);
    type.Field("picture", &MoviePlayerWindow::_picture);
    type.Field("pictureFitter", &MoviePlayerWindow::_pictureFitter);
    type.Field("controls", &MoviePlayerWindow::_controls);
    type.Field("transport", &MoviePlayerWindow::_transport);
    type.Field("busyRing", &MoviePlayerWindow::_busyRing);
    type.Field("failure", &MoviePlayerWindow::_failure);
    type.Field("playIcon", &MoviePlayerWindow::_playIcon);
    type.Field("seekBar", &MoviePlayerWindow::_seekBar);
    type.Field("elapsedLabel", &MoviePlayerWindow::_elapsedLabel);
    type.Field("lengthLabel", &MoviePlayerWindow::_lengthLabel);
    type.Operation("TogglePlayback", &MoviePlayerWindow::TogglePlayback);
    type.Operation("ToggleControls", &MoviePlayerWindow::ToggleControls);
    type.Operation("Seek", &MoviePlayerWindow::Seek);
}

void MoviePlayerWindow::Play(std::string url) {
    const auto properties = std::make_shared<MoviePlayerWindowProperties>();
    properties->Url = std::move(url);
    // The window is opened by name and gets its address through the properties, so a caller needs
    // no instance.
    core::AppManager::SetView(core::ViewRequest::Open("MoviePlayerWindow", properties));
}

void MoviePlayerWindow::OnCreate() {
    _player->ErrorReceived.Add(this, [this] { _failure->SetActive(true); });
    _player->LoopPointReached.Add(this, [this] {
        // A finger that has dragged the bar to its end may yet bring it back.
        if (Input::Current().Pointers().empty()) RequestClose();
    });
}

void MoviePlayerWindow::OnPropertiesSet() {
    // While the window is not running yet, the start is left to `OnEnable`.
    if (IsRunning()) Begin();
}

void MoviePlayerWindow::Begin() {
    // An empty address shows the failure at once. Any other hides what an earlier video may have
    // left there, until the player reports an error.
    _failure->SetActive(Properties()->Url.empty());
    _controls->SetAlpha(1);
    _waited = 0;
    KeepControls();
    _player->SetUrl(Properties()->Url);
    _player->Play();
}

void MoviePlayerWindow::TogglePlayback() {
    _player->IsPlaying() ? _player->Pause() : _player->Play();
    KeepControls();
}

void MoviePlayerWindow::ToggleControls() {
    // Setting the time to 0 starts the fade on the next update, but only while the video plays, as
    // `ShowControls` keeps the controls up otherwise.
    _controlsLeft = _controlsLeft > 0 ? 0 : kControlsSeconds;
}

void MoviePlayerWindow::Seek(float share) {
    // The share is a fraction of the length: 0.25 of a video of 120 seconds leads to 30.
    _player->SetTime(share * _player->Length());
    KeepControls();
}

void MoviePlayerWindow::KeepControls() {
    _controlsLeft = kControlsSeconds;
}

void MoviePlayerWindow::LateUpdate() {
    const bool prepared = _player->IsPrepared();
    _picture->Owner().SetActive(prepared);
    _transport->SetActive(prepared);
    // Adds up one unbroken wait and starts again from 0 as soon as the player stops waiting.
    // Unscaled time keeps it independent of the speed of the scene.
    _waited = _player->IsWaiting() ? _waited + Clock::Current().DeltaTime(Timeline::Unscaled) : 0;
    _busyRing->SetActive(_waited > kPatienceSeconds);
    // Comes before the early return, so that the controls also work while the video is still
    // loading.
    ShowControls();
    if (!prepared) return;

    const auto& texture = _player->GetTexture();
    _picture->SetTexture(texture);
    _pictureFitter->AspectRatio = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
    _playIcon->SetIcon(_player->IsPlaying() ? "pause" : "play_arrow");
    // A length of 0 puts the bar at its start instead of dividing by it.
    _seekBar->SetValueSilently(_player->Length() > 0 ? static_cast<float>(_player->Time() / _player->Length()) : 0);
    _elapsedLabel->SetText(ClockText(_player->Time()));
    _lengthLabel->SetText(ClockText(_player->Length()));
}

void MoviePlayerWindow::ShowControls() {
    const float step = Clock::Current().DeltaTime(Timeline::Unscaled);
    if (_player->IsPlaying()) _controlsLeft -= step;
    const bool shown = _controlsLeft > 0 || !_player->IsPlaying();
    // A full fade takes `kFadeSeconds`: a frame of 0.02 seconds moves the alpha by 0.1, so ten of
    // them go all the way.
    _controls->SetAlpha(_controls->Alpha() + (shown ? step : -step) / kFadeSeconds);
    // Follows the decision and not the alpha, so controls that are fading out no longer take
    // touches.
    _controls->SetBlocksInput(shown);
}

}  // namespace kestu::ar
