/*
 * Plays a widget's video, with a start image before it and an optional end image after it.
 * SetContent hands the player its file and handlers, and becoming visible prepares the player,
 * whose callback then fades in the picture and may start playback. The thumbnail and the video
 * each have a canvas group, and fading these decides which is seen. Hiding pauses the video, while
 * the end of the out transition stops it and brings the start image back.
 */
#include "ar/widgets/video_widget_behaviour.h"

#include "engine/data/description.h"
#include "engine/tween/animation.h"

namespace kestu::ar {
namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kEndImageFadeSeconds = 0.1f;

void Fade(CanvasGroup& group, float alpha, float seconds) {
    // Ends a fade that is still running, which would otherwise go on changing the same alpha. This
    // is needed for an immediate change too.
    TweenPlayer::Current().KillTweensOf(group);
    if (seconds == 0) return group.SetAlpha(alpha);
    Tween::To(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, seconds);
}

}  // namespace

void VideoWidgetBehaviour::Describe(Description<VideoWidgetBehaviour>& type) {
    using Self = VideoWidgetBehaviour;
    type.Name("VideoWidgetBehaviour").Extends<WidgetBehaviour>();
    type.Field("thumbnailImageField", &Self::_thumbnailImageField);
    type.Field("thumbnailCanvasGroup", &Self::_thumbnailCanvasGroup);
    type.Field("videoImageField", &Self::_videoImageField);
    type.Field("videoCanvasGroup", &Self::_videoCanvasGroup);
    type.Field("videoPlayer", &Self::_videoPlayer);
    type.Field("progressIndicator", &Self::_progressIndicator);
    type.Operation("ToggleVideoPlayback", &Self::ToggleVideoPlayback, Access::Content);
    // The lambdas tell the two PlayVideo overloads apart, which a plain member pointer could not
    // do here.
    type.Operation("PlayVideo", [](Self& self) { self.PlayVideo(); }, Access::Content);
    type.Operation("PlayVideo", [](Self& self, float time) { self.PlayVideo(time); }, Access::Content);
    type.Operation("PauseVideo", &Self::PauseVideo, Access::Content);
}

void VideoWidgetBehaviour::SetContent() {
    // Done before the check for a video, so a widget without one shows neither layer.
    _thumbnailCanvasGroup->SetAlpha(0);
    _videoCanvasGroup->SetAlpha(0);
    if (!Data().Video) return;
    const content::VideoData& video = *Data().Video;

    _startImage = Frame().GetTexture(video.StartImageUrl);
    _endImage = Frame().GetTexture(video.EndImageUrl);
    _thumbnailImageField->SetTexture(_startImage);
    if (_startImage) _thumbnailCanvasGroup->SetAlpha(1);

    _videoPlayer->SetUrl(Frame().GetFile(video.Url));
    _videoPlayer->SetLooping(video.Loop);
    _videoPlayer->PrepareCompleted.Add(this, &VideoWidgetBehaviour::OnVideoPlayerPrepared);
    _videoPlayer->LoopPointReached.Add(this, &VideoWidgetBehaviour::OnVideoEnded);
    _videoPlayer->ErrorReceived.Add(this, &VideoWidgetBehaviour::OnVideoFailed);
    // A video that could not be fetched is not worth waiting for.
    _progressIndicator->SetActive(!_videoPlayer->Url().empty() || video.Url.value_or("").empty());
}

void VideoWidgetBehaviour::Update() {
    // During a transition the sound follows the widget's opacity: at an alpha of 0.3 the volume is
    // 0.3. Outside of one it is full.
    if (_videoPlayer->IsPlaying()) _videoPlayer->SetVolume(IsInTransition() ? Opacity().Alpha() : 1);
}

void VideoWidgetBehaviour::PlayOrPrepareVideo() {
    // Playback doesn't follow here: OnVideoPlayerPrepared takes over once the player is ready, and
    // starts it if the widget plays by itself.
    if (!_videoPlayer->IsPrepared()) return _videoPlayer->Prepare();
    if (AutoPlays()) PlayVideo();
}

/// The player has its first picture by now.
void VideoWidgetBehaviour::OnVideoPlayerPrepared() {
    Log("{} -> OnVideoPlayerPrepared, Target time: 0", Name());
    // Only the first preparation connects the texture and raises VideoPrepared; later ones find
    // the texture in place.
    if (!_videoImageField->GetTexture()) {
        Log("{} - OnVideoPlayerPrepared: Setting up render texture...", Name());
        _videoImageField->SetTexture(_videoPlayer->GetTexture());
        VideoPrepared.Raise(_videoPlayer->Url(), _videoPlayer);
    }
    Fade(*_videoCanvasGroup, 1, kFadeSeconds);
    _progressIndicator->SetActive(false);
    // The widget may have been hidden while the player was preparing, so visibility is checked
    // again.
    if (AutoPlays() && IsVisible()) return PlayVideo();
    // A play asked for before there was a picture has left the start image up until now.
    if (_videoPlayer->IsPlaying()) Fade(*_thumbnailCanvasGroup, 0, kFadeSeconds);
}

void VideoWidgetBehaviour::OnVideoEnded() {
    LogEvent("Video Finished");
    // A looping video gets here at the end of each round and must not be covered by the end image.
    if (_videoPlayer->IsLooping() || !_endImage) return;
    _thumbnailImageField->SetTexture(_endImage);
    Fade(*_thumbnailCanvasGroup, 1, kEndImageFadeSeconds);
}

void VideoWidgetBehaviour::OnVideoFailed() {
    _progressIndicator->SetActive(false);
    // Data().Video needs no check, since SetContent adds this handler only when there is a video.
    web::DownloadCache::Drop(Data().Video->Url.value_or(""), web::DownloadType::File);
}

void VideoWidgetBehaviour::ToggleVideoPlayback() {
    _videoPlayer->IsPlaying() ? PauseVideo() : PlayVideo();
}

void VideoWidgetBehaviour::PlayVideo() {
    Log("{} -> Play Video", Name());
    // Until there is a picture, the start image is the better thing to see.
    if (_videoImageField->GetTexture()) {
        Fade(*_thumbnailCanvasGroup, 0, kFadeSeconds);
        Fade(*_videoCanvasGroup, 1, kFadeSeconds);
    }
    _videoPlayer->SetMuted(false);
    // A video that has run to its end, say at 12 of 12 seconds, starts over; one paused at 5 goes
    // on from there.
    if (_videoPlayer->IsPrepared() && _videoPlayer->Time() >= _videoPlayer->Length()) {
        Restart();
    } else {
        _videoPlayer->Play();
    }
}

Routine VideoWidgetBehaviour::Restart() {
    _videoPlayer->Stop();
    // Stopping and playing are kept a frame apart, so this returns to its caller before playback
    // begins.
    co_await NextFrame();
    _videoPlayer->Play();
}

// Pauses first and sets the time one frame later. The step forward comes after the new time, and
// PlayVideo last, so that it judges by the new position whether the video is over.
Routine VideoWidgetBehaviour::Seek(double time) {
    _videoPlayer->Pause();
    co_await NextFrame();
    _videoPlayer->SetTime(time);
    _videoPlayer->StepForward();
    PlayVideo();
}

void VideoWidgetBehaviour::OnButtonClick() {
    const auto& button = Data().Button;
    // Only a toggle without a target means this video. One that names a target goes to the base
    // class, as does an OpenVideo button with its own address.
    if (button && button->Action == content::ButtonAction::ToggleMedia && button->Target.value_or("").empty()) {
        LogEvent("Click");
        ToggleVideoPlayback();
    } else if (button && button->Action == content::ButtonAction::OpenVideo && button->Url.value_or("").empty()) {
        PlayFullScreenMovie(Data().Video ? Data().Video->Url.value_or("") : "");
    } else {
        WidgetBehaviour::OnButtonClick();
    }
}

void VideoWidgetBehaviour::SetVisibility(bool isVisible) {
    WidgetBehaviour::SetVisibility(isVisible);
    // Hiding doesn't pause here. That waits for OnVisiblityTransitionFinishedHandler, so that
    // Update can fade the sound along with the widget.
    if (isVisible) PlayOrPrepareVideo();
}

void VideoWidgetBehaviour::OnVisiblityTransitionFinishedHandler() {
    Log("{} visiblity transition finished.", DataName());
    // The handler runs after showing as well, when the video must go on.
    if (IsVisible()) return;
    Opacity().SetBlocksInput(false);
    Opacity().SetAlpha(0);
    _videoPlayer->Pause();
}

void VideoWidgetBehaviour::OnTransitionOutFinishedHandler() {
    _videoPlayer->Stop();
    _thumbnailImageField->SetTexture(_startImage);
    // The thumbnail may still hold the end image or be fading. Zero seconds ends the fade and sets
    // the alpha at once, so the next showing begins with the start image, or with no thumbnail if
    // there is none.
    Fade(*_thumbnailCanvasGroup, _startImage ? 1 : 0, 0);
    WidgetBehaviour::OnTransitionOutFinishedHandler();
}

}  // namespace kestu::ar
