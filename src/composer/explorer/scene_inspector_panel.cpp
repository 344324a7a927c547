/*
 * Fills the scene inspector's controls from the scene and trigger in its properties, and hands
 * edits back to the composer controller. Setting the properties closes the widget views, writes
 * the controls and then starts the explorer with the same controller. The scene's document is
 * printed into a text field as JSON, and that text can be parsed and imported again once the user
 * confirms.
 */
#include "composer/explorer/scene_inspector_panel.h"

#include "composer/api/view_ids.h"
#include "composer/model/dialogs.h"
#include "content/document/scene_data_json.h"

namespace kestu::composer {

using DocumentConverter = core::Converter<content::SceneData>;

void SceneInspectorPanel::Describe(Description<SceneInspectorPanel>& type) {
    using Self = SceneInspectorPanel;
    type.Name("SceneInspectorPanel").Extends<ComposerPanel>();
    type.Field("sceneNameInput", &Self::_sceneNameInput);
    type.Field("scenePublishCanvasGroup", &Self::_scenePublishCanvasGroup);
    type.Field("scenePublishToggle", &Self::_scenePublishToggle);
    type.Field("triggerRatingSlider", &Self::_triggerRatingSlider);
    type.Field("triggerStatusLabel", &Self::_triggerStatusLabel);
    type.Field("dataSection", &Self::_dataSection);
    type.Field("jsonSceneDataInput", &Self::_jsonSceneDataInput);
    type.Field("explorer", &Self::_explorer);
    type.Operation("SetSceneName", &Self::SetSceneName);
    type.Operation("SetPublished", &Self::SetPublished);
    type.Operation("RequestSave", &Self::RequestSave);
    type.Operation("RequestDelete", &Self::RequestDelete);
    type.Operation("ShowTrackingRatingMessage", &Self::ShowTrackingRatingMessage);
    type.Operation("RequestJsonImport", &Self::RequestJsonImport);
}

void SceneInspectorPanel::SetSceneName(const std::string& name) {
    Controller().SetSceneName(name);
    // Read after the controller has handled the name: reading earlier would put the old name back
    // even when the new one was accepted.
    if (const auto& scene = Controller().Scene()) _sceneNameInput->SetTextSilently(scene->Name);
}

bool SceneInspectorPanel::HasSubject() const {
    // All three are needed, because OnPropertiesSet and the methods it calls dereference them
    // without further checks.
    return Properties()->Controller && Properties()->Scene && Properties()->Trigger;
}

void SceneInspectorPanel::OnPropertiesSet() {
    if (!HasSubject()) return;
    for (const char* id : {kWidgetInspectorId, kWidgetPanelId}) core::AppManager::SetView(core::ViewRequest::Close(id));

    const content::Trigger& trigger = *Properties()->Trigger;
    _sceneNameInput->SetText(Properties()->Scene->Name);
    _scenePublishToggle->SetIsOnSilently(Properties()->Scene->Published);
    _triggerRatingSlider->SetValueSilently(static_cast<float>(trigger.VuforiaTrackingRating));
    _triggerStatusLabel->SetText(trigger.IsHeldByAnother() ? "Picture already used"
                                                           : EnumName(trigger.VuforiaProcessingStatus));
    UpdateDataSection();
    _explorer->Initialize(&Controller());
    // Only the Processing status locks the publish toggle; with any other status it stays usable.
    EnablePublishOption(trigger.VuforiaProcessingStatus != content::VuforiaProcessingStatus::Processing);
    ScrollToTop();
}

void SceneInspectorPanel::UpdateDataSection() {
    _dataSection->SetActive(!Controller().Config().UseRestrictions());
    // The document is turned into text only when the section is shown, so nothing is printed under
    // restrictions.
    if (_dataSection->IsActive())
        _jsonSceneDataInput->SetText(core::PrintJson(DocumentConverter::WriteJson(*Properties()->Scene->Data)));
}

void SceneInspectorPanel::EnablePublishOption(bool enable) {
    _scenePublishCanvasGroup->SetBlocksInput(enable);
    _scenePublishCanvasGroup->SetInteractable(enable);
    _scenePublishCanvasGroup->SetAlpha(enable ? 1 : 0.5f);
}

void SceneInspectorPanel::RequestJsonImport() {
    // The field is read when the import is confirmed, not when the dialog is opened.
    Ask("Import JSON Data?", "Warning this can result in a broken scene if invalid JSON data is set.", "Import",
        {this, [this] { ImportJsonData(_jsonSceneDataInput->Text()); }});
}

void SceneInspectorPanel::ImportJsonData(const std::string& json) {
    try {
        // Parsing and conversion both finish before the controller is called, so a JsonError from
        // either reaches the handler with the scene untouched.
        Controller().ImportSceneData(DocumentConverter::ReadJson(core::ParseJson(json)));
    } catch (const core::JsonError& error) {
        LogWarning("Scene Inspector -> {}", error.what());
        Tell("Failed to set Scene Data", "Please check your JSON data is valid.");
    }
}

}  // namespace kestu::composer
