/*
 * Keeps the composer loaded with the scene of the window's current properties record, and holds up
 * closing while there are unsaved changes. A new record loads its scene, hiding clears the
 * composer, and showing again loads the scene if the composer has none. Saving and deleting are
 * only requested here. Their outcome comes back through the composer's events, which rewrite the
 * scene in the remembered records. A deletion leaves null there, which Update takes as the sign to
 * close.
 */
#include "composer/window/edit_scene_window.h"

#include "composer/api/view_ids.h"
#include "composer/explorer/scene_inspector_panel.h"
#include "composer/model/dialogs.h"

namespace kestu::composer {

void EditSceneWindow::Describe(Description<EditSceneWindow>& type) {
    type.Name("EditSceneWindow").Extends<WindowBehaviour>();
    type.Field("sceneComposer", &EditSceneWindow::_sceneComposer);
    type.Field("titleLabel", &EditSceneWindow::_titleLabel);
    type.Operation("Save", &EditSceneWindow::Save);
    type.Operation("Delete", &EditSceneWindow::Delete);
    type.Operation("ViewSceneDetails", &EditSceneWindow::ViewSceneDetails);
}

void EditSceneWindow::OnCreate() {
    using Record = SceneComposerController::SceneRecord;
    _sceneComposer->SceneSaved.Add(this, [this](const Record& scene) { ReplaceInRecords(*scene, scene); });
    _sceneComposer->SceneDeleted.Add(this, [this](const Record& scene) { ReplaceInRecords(*scene, nullptr); });
}

void EditSceneWindow::ReplaceInRecords(const content::Scene& scene,
                                       const std::shared_ptr<content::Scene>& replacement) {
    // Compares ids, so a record that holds another object for the same scene is found too. The
    // search goes on after a match, as several records may hold the scene.
    for (const auto& each : _records) {
        const auto record = each.lock();
        if (record && record->Scene && record->Scene->Id == scene.Id) record->Scene = replacement;
    }
}

void EditSceneWindow::Update() {
    // Going back has led to a scene that was deleted, so it goes on back.
    if (!Scene()) return CloseRequest.Raise(this);
    // Set at every update, so that a rename in the composer shows without an event of its own.
    if (const auto& edited = _sceneComposer->Scene()) _titleLabel->SetText(edited->Name);
}

void EditSceneWindow::OnPropertiesSet() {
    // Drops dead records and an earlier entry of this one, so that it is listed once: if A and B
    // are known and A comes back, the list becomes B, A.
    std::erase_if(_records, [&](const auto& each) { return each.expired() || each.lock() == Properties(); });
    _records.push_back(Properties());
    _sceneComposer->LoadScene(Scene(), Properties()->JustCreated);
}

void EditSceneWindow::OnShowRequested() {
    WindowBehaviour::OnShowRequested();
    if (!_sceneComposer->Scene()) _sceneComposer->LoadScene(Scene());  // Opened without a new record.
}

void EditSceneWindow::OnHideRequested() {
    _sceneComposer->Clear();
}

bool EditSceneWindow::IsLocked() {
    if (!_sceneComposer->IsDirty()) return false;
    PromptUnsavedChanges();
    return true;
}

void EditSceneWindow::OnCloseRequested() {
    // ConfirmDiscard raises CloseRequest itself instead of coming back here, since the composer
    // still has its changes then and the user would be asked again.
    if (!IsLocked()) WindowBehaviour::OnCloseRequested();
}

void EditSceneWindow::PromptUnsavedChanges() {
    Ask("Discard Unsaved Changes?", "You have unsaved changes to your scene.", "Discard",
        {this, &EditSceneWindow::ConfirmDiscard});
}

void EditSceneWindow::Save() {
    _sceneComposer->RequestSave();
}

void EditSceneWindow::Delete() {
    _sceneComposer->RequestDelete();
}

void EditSceneWindow::ViewSceneDetails() {
    if (_sceneComposer->IsProcessing()) return;
    core::AppManager::SetView(
        core::ViewRequest::Open(kSceneInspectorId, std::make_shared<SceneInspectorPanelProperties>(*_sceneComposer)));
}

}  // namespace kestu::composer
