#pragma once

#include "composer/inspector/widget_inspector_section.h"
#include "composer/widgets/composer_asset_bundle_widget.h"
#include "composer/widgets/composer_image_widget.h"
#include "composer/widgets/composer_text_widget.h"
#include "composer/widgets/composer_video_widget.h"
#include "engine/controls/button.h"
#include "engine/controls/toggle.h"

namespace kestu::composer {

// One section for each kind of widget. Those that hand over to the media library or to typing close the inspector.

class WidgetInspectorImageSection final : public WidgetInspectorSection<ComposerImageWidget> {
public:
    static void Describe(Description<WidgetInspectorImageSection>& type);

    void EditContent();
    /// For resizing on the workspace; it is not part of the document.
    void SetPreserveAspectRatio(bool value);

private:
    void OnWidgetSet() override;

    Ref<Toggle> _aspectRatioToggle;
};

class WidgetInspectorVideoSection final : public WidgetInspectorSection<ComposerVideoWidget> {
public:
    static void Describe(Description<WidgetInspectorVideoSection>& type);

    void EditContent();
    void EditThumbnail();
    void RemoveThumbnail();
    void SetPreserveAspectRatio(bool value);
    void SetAutoPlay(bool value);
    void SetLooping(bool value);
    void PlayVideo();
    void PauseVideo();

private:
    void OnWidgetSet() override;
    /// Keeps the buttons in step with the player and the thumbnail.
    void Update() override;

    Ref<Button> _playButton, _pauseButton, _removeThumbnailButton;
    Ref<Toggle> _aspectRatioToggle, _autoPlayToggle, _loopToggle;
};

class WidgetInspectorTextSection final : public WidgetInspectorSection<ComposerTextWidget> {
public:
    static void Describe(Description<WidgetInspectorTextSection>& type);

    void EditContent();
};

class WidgetInspectorAssetBundleSection final : public WidgetInspectorSection<ComposerAssetBundleWidget> {
public:
    static void Describe(Description<WidgetInspectorAssetBundleSection>& type);

    void SetObjectName(const std::string& name);
    // What is no web address clears the stored one.
    void SetWebUrl(const std::string& url) { SetAddress(&content::AssetBundleData::Url, url); }
    void SetAndroidUrl(const std::string& url) { SetAddress(&content::AssetBundleData::AndroidUrl, url); }
    void SetIOSUrl(const std::string& url) { SetAddress(&content::AssetBundleData::IOSUrl, url); }

private:
    void OnWidgetSet() override;
    void SetAddress(content::NullableText content::AssetBundleData::* field, const std::string& url);

    Ref<InputField> _objectNameInputField, _webUrlInputField, _androidUrlInputField, _iosUrlInputField;
};

}  // namespace kestu::composer
