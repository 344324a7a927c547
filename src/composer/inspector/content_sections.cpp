/*
 * Ties the inspector's controls for image, video, text and asset bundle widgets to the widget
 * being inspected. Describe registers controls and operations by name, OnWidgetSet copies the
 * widget's state into the controls, and the operations carry the user's changes back. Operations
 * ask Editable() for the widget and leave it alone when that gives null, while the code that fills
 * the controls reads through Widget(). The asset bundle section needs OnWidgetSet to have run
 * before its setters, since it creates the data that they dereference.
 */
#include "composer/inspector/content_sections.h"

#include "composer/inspector/field_text.h"
#include "composer/inspector/widget_inspector_panel.h"

namespace kestu::composer {

void WidgetInspectorImageSection::Describe(Description<WidgetInspectorImageSection>& type) {
    using Self = WidgetInspectorImageSection;
    type.Name("WidgetInspectorImageSection").Extends<WidgetInspectorSection>();
    type.Field("aspectRatioToggle", &Self::_aspectRatioToggle);
    type.Operation("EditContent", &Self::EditContent);
    type.Operation("SetPreserveAspectRatio", &Self::SetPreserveAspectRatio);
}

void WidgetInspectorImageSection::OnWidgetSet() {
    _aspectRatioToggle->SetIsOn(Widget()->LayoutConstraints().preserveAspectRatio);
}

void WidgetInspectorImageSection::EditContent() {
    if (auto* widget = Editable()) widget->EditContent();
    // Runs whether or not there was an editable widget, so the button closes the inspector in both
    // cases.
    Inspector().Close();
}

void WidgetInspectorImageSection::SetPreserveAspectRatio(bool value) {
    // Written straight into the constraints, without a call that records an edit, because the
    // setting is not saved with the document. WidgetInspectorTransformSection::SetSize reads the
    // same flag when a side is typed in.
    if (auto* widget = Editable()) widget->LayoutConstraints().preserveAspectRatio = value;
}

void WidgetInspectorVideoSection::Describe(Description<WidgetInspectorVideoSection>& type) {
    using Self = WidgetInspectorVideoSection;
    type.Name("WidgetInspectorVideoSection").Extends<WidgetInspectorSection>();
    type.Field("playButton", &Self::_playButton);
    type.Field("pauseButton", &Self::_pauseButton);
    type.Field("removeThumbnailButton", &Self::_removeThumbnailButton);
    type.Field("aspectRatioToggle", &Self::_aspectRatioToggle);
    type.Field("autoPlayToggle", &Self::_autoPlayToggle);
    type.Field("loopToggle", &Self::_loopToggle);
    type.Operation("EditContent", &Self::EditContent);
    type.Operation("EditThumbnail", &Self::EditThumbnail);
    type.Operation("RemoveThumbnail", &Self::RemoveThumbnail);
    type.Operation("SetPreserveAspectRatio", &Self::SetPreserveAspectRatio);
    type.Operation("SetAutoPlay", &Self::SetAutoPlay);
    type.Operation("SetLooping", &Self::SetLooping);
    type.Operation("PlayVideo", &Self::PlayVideo);
    type.Operation("PauseVideo", &Self::PauseVideo);
}

// The toggles are filled once for each widget set. The buttons depend on playback, which goes on
// changing, so their state is left to Update; calling it here makes them right for the new widget
// at once.
void WidgetInspectorVideoSection::OnWidgetSet() {
    const content::VideoData& video = Widget()->Video();
    Log("OnWidgetSet! {}", video.StartImageUrl.value_or(""));
    _aspectRatioToggle->SetIsOn(Widget()->LayoutConstraints().preserveAspectRatio);
    _autoPlayToggle->SetIsOn(video.AutoPlay);
    _loopToggle->SetIsOn(video.Loop);
    Update();
}

void WidgetInspectorVideoSection::Update() {
    // An update may come while no widget is set, and the lines below would then dereference null.
    if (!Widget()) return;
    const VideoPlayer& player = Widget()->VideoPlayer();
    // Play and pause are never enabled together. While the video is still being prepared both are
    // off; once prepared and stopped only play is on, and during playback only pause.
    _playButton->SetInteractable(player.IsPrepared() && !player.IsPlaying());
    _pauseButton->SetInteractable(player.IsPlaying());
    // A missing address and an empty one both count as having no thumbnail.
    _removeThumbnailButton->SetInteractable(!Widget()->Video().StartImageUrl.value_or("").empty());
}

void WidgetInspectorVideoSection::EditContent() {
    if (auto* widget = Editable()) widget->EditContent();
    Inspector().Close();
}

void WidgetInspectorVideoSection::EditThumbnail() {
    if (auto* widget = Editable()) widget->EditThumbnail();
    Inspector().Close();
}

// Unlike EditThumbnail this leaves the inspector open, as nothing further has to be picked. Update
// reads the address again and sets the button by it.
void WidgetInspectorVideoSection::RemoveThumbnail() {
    if (auto* widget = Editable()) widget->RemoveThumbnail();
}

void WidgetInspectorVideoSection::SetPreserveAspectRatio(bool value) {
    if (auto* widget = Editable()) widget->LayoutConstraints().preserveAspectRatio = value;
}

void WidgetInspectorVideoSection::SetAutoPlay(bool value) {
    if (auto* widget = Editable()) widget->SetAutoPlay(value);
}

void WidgetInspectorVideoSection::SetLooping(bool value) {
    if (auto* widget = Editable()) widget->SetLooping(value);
}

// Does not touch the buttons. They change when Update next finds the player in another state, so
// they show what the player does and not what was asked of it.
void WidgetInspectorVideoSection::PlayVideo() {
    if (auto* widget = Editable()) widget->PlayVideo();
}

void WidgetInspectorVideoSection::PauseVideo() {
    if (auto* widget = Editable()) widget->PauseVideo();
}

void WidgetInspectorTextSection::Describe(Description<WidgetInspectorTextSection>& type) {
    type.Name("WidgetInspectorTextSection").Extends<WidgetInspectorSection>();
    type.Operation("EditContent", &WidgetInspectorTextSection::EditContent);
}

void WidgetInspectorTextSection::EditContent() {
    // Here the inspector closes before the widget starts editing, the reverse of the image and
    // video sections.
    Inspector().Close();
    if (auto* widget = Editable()) widget->EditContent();
}

void WidgetInspectorAssetBundleSection::Describe(Description<WidgetInspectorAssetBundleSection>& type) {
    using Self = WidgetInspectorAssetBundleSection;
    type.Name("WidgetInspectorAssetBundleSection").Extends<WidgetInspectorSection>();
    type.Field("objectNameInputField", &Self::_objectNameInputField);
    type.Field("webUrlInputField", &Self::_webUrlInputField);
    type.Field("androidUrlInputField", &Self::_androidUrlInputField);
    // The registered name begins with capitals, unlike its neighbours, so it cannot be worked out
    // from the member's name.
    type.Field("IOSUrlInputField", &Self::_iosUrlInputField);
    type.Operation("SetObjectName", &Self::SetObjectName);
    type.Operation("SetWebUrl", &Self::SetWebUrl);
    type.Operation("SetAndroidUrl", &Self::SetAndroidUrl);
    type.Operation("SetIOSUrl", &Self::SetIOSUrl);
}

void WidgetInspectorAssetBundleSection::OnWidgetSet() {
    auto& bundle = Widget()->Data()->AssetBundle;
    // `bundle` is a reference into the widget's data, so the new object is stored there and not
    // just in a local. SetObjectName and SetAddress dereference it without a check of their own.
    if (!bundle) bundle = std::make_shared<content::AssetBundleData>();
    _objectNameInputField->SetText(bundle->ObjectName.value_or(""));
    _webUrlInputField->SetText(bundle->Url.value_or(""));
    _androidUrlInputField->SetText(bundle->AndroidUrl.value_or(""));
    _iosUrlInputField->SetText(bundle->IOSUrl.value_or(""));
}

void WidgetInspectorAssetBundleSection::SetObjectName(const std::string& name) {
    if (auto* widget = Editable()) widget->EditText(widget->Data()->AssetBundle->ObjectName, name);
}

// Serves the three address setters, which differ only in the member they pass. The member pointer
// picks the text within the bundle, so comparing, validating and storing are written once.
void WidgetInspectorAssetBundleSection::SetAddress(content::NullableText content::AssetBundleData::* field,
                                                   const std::string& url) {
    auto* widget = Editable();
    if (!widget) return;
    // A reference, because Edit has to change the bundle's own text and not a copy.
    content::NullableText& stored = (*widget->Data()->AssetBundle).*field;
    if (url == stored.value_or("")) return;  // However odd, an address that was only looked at stays.

    const auto uri = ValidateUrlString(url);
    if (!uri) LogError("{} is not a valid URL", url);
    widget->Edit(stored, uri ? content::NullableText(uri->Text()) : std::nullopt);
}

}  // namespace kestu::composer
