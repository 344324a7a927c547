#pragma once

#include "composer/widgets/composer_widget.h"
#include "engine/media/video_player.h"
#include "screens/images/image_field_controller.h"
#include "ui/indicators/radial_progress_indicator.h"

namespace kestu::composer {

/// Shows its thumbnail, or else the video's first picture, until it is played.
class ComposerVideoWidget final : public ComposerWidget {
public:
    static void Describe(Description<ComposerVideoWidget>& type);

    engine::VideoPlayer& VideoPlayer() const { return *_videoPlayer; }
    /// The defaults, if the document has no payload.
    const content::VideoData& Video() const { return *_video; }

    /// Opens the media library. A widget that is left without a video asks to be deleted.
    void EditContent() override;
    void EditThumbnail();
    void RemoveThumbnail();
    void SetAutoPlay(bool value) { EditVideo(&content::VideoData::AutoPlay, value); }
    void SetLooping(bool value);
    void PlayVideo();
    void PauseVideo() { _videoPlayer->Pause(); }

private:
    void CreateContent() override;
    void LoadContent() override;
    void OnEnable() override;

    template <class T>
    void EditVideo(T content::VideoData::* field, std::type_identity_t<T> value) {
        if (Video().*field != value) Data()->Video = _video;
        Edit((*_video).*field, std::move(value));
    }

    void OnContentSelectedHanlder(const std::shared_ptr<content::Content>& content);
    void OnThumbnailSelectedHandler(const std::shared_ptr<content::Content>& content);
    void SetVideoUrl(const std::string& url);
    void VideoUrlResolvedHandler(const std::string& file);
    void ShowFirstFrame();
    void OnVideoFailed();
    void ShowFailure();

    Ref<screens::ImageFieldController> _thumbnailImageField;
    Ref<CanvasGroup> _videoCanvasGroup;
    Ref<RawImage> _videoImageField;
    Ref<engine::VideoPlayer> _videoPlayer;
    Ref<ui::RadialProgressIndicator> _progressIndicator;
    Ref<SceneObject> _failureSign;
    std::shared_ptr<content::VideoData> _video;
    bool _resizeToContent = false;
};

}  // namespace kestu::composer
