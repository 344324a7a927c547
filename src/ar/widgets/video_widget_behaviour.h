#pragma once

#include "ar/widgets/widget_behaviour.h"
#include "engine/canvas/raw_image.h"
#include "engine/media/video_player.h"

namespace kestu::ar {

/// A video between its start and end pictures. Losing its visibility only pauses it, so that it can go on from there.
class VideoWidgetBehaviour final : public WidgetBehaviour {
public:
    static void Describe(Description<VideoWidgetBehaviour>& type);

    void ToggleVideoPlayback();
    /// From the start if it has ended.
    void PlayVideo();
    void PlayVideo(double time) { Seek(time); }
    void PauseVideo() { _videoPlayer->Pause(); }

    void SetVisibility(bool isVisible) override;
    void OnButtonClick() override;

    /// Once, with the player's address.
    Event<std::string, Ref<VideoPlayer>> VideoPrepared;

private:
    void OnEnable() override { PlayOrPrepareVideo(); }
    void Update() override;

    void SetContent() override;
    void OnTransitionOutFinishedHandler() override;
    void OnVisiblityTransitionFinishedHandler() override;

    bool AutoPlays() const { return Data().Video && Data().Video->AutoPlay; }
    void PlayOrPrepareVideo();
    void OnVideoPlayerPrepared();
    void OnVideoEnded();
    void OnVideoFailed();
    Routine Restart();
    Routine Seek(double time);

    Ref<RawImage> _thumbnailImageField, _videoImageField;
    Ref<CanvasGroup> _thumbnailCanvasGroup, _videoCanvasGroup;
    Ref<VideoPlayer> _videoPlayer;
    Ref<SceneObject> _progressIndicator;

    std::shared_ptr<Texture> _startImage, _endImage;
};

}  // namespace kestu::ar
