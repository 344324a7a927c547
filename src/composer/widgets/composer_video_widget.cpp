/*
 * Shows a video with an optional thumbnail and lets the user replace either from the media
 * library. A video path goes through the download manager to a file, which the player prepares;
 * its completed event leads to ShowFirstFrame, while an empty path, a failed download or a player
 * error leads to ShowFailure. The content path tells which request is current, so it has to be set
 * before SetVideoUrl is called.
 */
#include "composer/widgets/composer_video_widget.h"

#include "composer/widgets/media_library.h"
#include "content/api/resources.h"
#include "engine/data/description.h"
#include "web/downloads/download_manager.h"

namespace kestu::composer {

using content::VideoData;

void ComposerVideoWidget::Describe(Description<ComposerVideoWidget>& type) {
    type.Name("ComposerVideoWidget").Extends<ComposerWidget>();
    type.Field("thumbnailImageField", &ComposerVideoWidget::_thumbnailImageField);
    type.Field("videoCanvasGroup", &ComposerVideoWidget::_videoCanvasGroup);
    type.Field("videoImageField", &ComposerVideoWidget::_videoImageField);
    type.Field("videoPlayer", &ComposerVideoWidget::_videoPlayer);
    type.Field("progressIndicator", &ComposerVideoWidget::_progressIndicator);
    type.Field("failureSign", &ComposerVideoWidget::_failureSign);
}

void ComposerVideoWidget::CreateContent() {
    Data()->WidgetType = content::WidgetType::Video;
    Data()->Video = std::make_shared<VideoData>();
}

void ComposerVideoWidget::LoadContent() {
    // Defaults made here stay out of the document until EditVideo stores a value that differs from
    // them.
    _video = Data()->Video ? Data()->Video : std::make_shared<VideoData>();
    _videoPlayer->PrepareCompleted.Add(this, &ComposerVideoWidget::ShowFirstFrame);
    _videoPlayer->ErrorReceived.Add(this, &ComposerVideoWidget::OnVideoFailed);
    _videoPlayer->SetLooping(_video->Loop);

    _thumbnailImageField->Clear();
    if (const auto& thumbnail = _video->StartImageUrl) {
        Log("Loading thumbnail... {}", *thumbnail);
        _thumbnailImageField->LoadTexture(*thumbnail);
    }
    SetContentPath(_video->Url.value_or(""));
    SetVideoUrl(ContentPath());
}

void ComposerVideoWidget::OnEnable() {
    // PlayVideo fades the thumbnail out, so it is brought back whenever the widget is enabled
    // again.
    if (_thumbnailImageField->GetTexture()) _thumbnailImageField->FadeImage(1, 0);
    _videoPlayer->Prepare();
}

void ComposerVideoWidget::EditContent() {
    _videoPlayer->Stop();
    OpenMediaLibrary(content::ContentType::Video, {this, &ComposerVideoWidget::OnContentSelectedHanlder});
}

void ComposerVideoWidget::EditThumbnail() {
    _videoPlayer->Stop();
    OpenMediaLibrary(content::ContentType::Image, {this, &ComposerVideoWidget::OnThumbnailSelectedHandler});
}

void ComposerVideoWidget::OnContentSelectedHanlder(const std::shared_ptr<content::Content>& content) {
    if (!content && ContentPath().empty()) return Delete();
    // Choosing the same path again is no edit, and starts neither a download nor a resize.
    if (!content || content->Path == ContentPath()) return;

    EditVideo(&VideoData::Url, content->Path);
    SetContent(content);
    // Only a newly chosen video may change the rectangle; one loaded from the document keeps its
    // stored placement. ShowFirstFrame uses up the flag, so preparing the same video again does
    // not resize it.
    _resizeToContent = true;
    SetVideoUrl(ContentPath());
}

void ComposerVideoWidget::OnThumbnailSelectedHandler(const std::shared_ptr<content::Content>& content) {
    // Choosing nothing keeps the present thumbnail; taking it away is left to RemoveThumbnail.
    if (!content || content->Path == _video->StartImageUrl) return;
    EditVideo(&VideoData::StartImageUrl, content->Path);
    _thumbnailImageField->LoadTexture(content->Path);
}

void ComposerVideoWidget::RemoveThumbnail() {
    EditVideo(&VideoData::StartImageUrl, std::nullopt);
    _thumbnailImageField->Clear();
}

void ComposerVideoWidget::SetLooping(bool value) {
    EditVideo(&VideoData::Loop, value);
    _videoPlayer->SetLooping(value);
}

void ComposerVideoWidget::SetVideoUrl(const std::string& url) {
    // The old video is detached and hidden first, so that it is not shown under the new path while
    // the download runs or after it fails.
    _videoPlayer->SetUrl("");
    _videoCanvasGroup->SetAlpha(0);
    if (url.empty()) return ShowFailure();

    _failureSign->SetActive(false);
    _progressIndicator->Owner().SetActive(true);
    const auto resolved = [this, url](const std::string& file, const std::string& /*error*/) {
        if (url == ContentPath()) VideoUrlResolvedHandler(file);  // Unless another has been chosen since.
    };
    web::DownloadManager::Instance()->GetFile(url, {this, resolved});
}

void ComposerVideoWidget::VideoUrlResolvedHandler(const std::string& file) {
    // An empty file name is how a failed download shows itself here; the error text is not used.
    if (file.empty()) return ShowFailure();
    _videoPlayer->SetUrl(file);
    _videoPlayer->Prepare();
}

void ComposerVideoWidget::ShowFirstFrame() {
    if (std::exchange(_resizeToContent, false)) {
        const VideoProperties video = _videoPlayer->Properties();
        // The fit comes before the rotation because it ends any running preview, which puts the
        // rectangle back to its stored placement. A video of 1920 by 1080 in a widget 320 wide
        // gets a height of 180.
        FitToAspectOf({video.Width, video.Height});
        GetRect().SetLocalEulerAngles({0, 0, -video.Rotation});
        // Stores the rotation too, as the fit saved the placement before it was set: a video
        // rotation of 90 is kept as 270.
        UpdateTransformData();
    }
    _videoImageField->SetTexture(_videoPlayer->GetTexture());
    _progressIndicator->Owner().SetActive(false);
    _failureSign->SetActive(false);
    Tween::To(*_videoCanvasGroup, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 1, 0.5f).SetEase(TweenEase::InOutCubic);
}

void ComposerVideoWidget::OnVideoFailed() {
    // Or a damaged copy would be served each time that the scene is opened.
    web::DownloadCache::Drop(ContentPath(), web::DownloadType::File);
    ShowFailure();
}

void ComposerVideoWidget::ShowFailure() {
    _progressIndicator->Owner().SetActive(false);
    _failureSign->SetActive(true);
}

void ComposerVideoWidget::PlayVideo() {
    // A request made before the player is ready is dropped, not remembered, and the thumbnail
    // stays.
    if (!_videoPlayer->IsPrepared()) return;
    _thumbnailImageField->FadeImage(0, 0);
    _videoCanvasGroup->SetAlpha(1);
    _videoPlayer->Play();
}

}  // namespace kestu::composer
