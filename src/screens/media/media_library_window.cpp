/*
 * Joins the selection grid and the upload tab into one window that reports a single result to its
 * opener. New properties reload the grid for their content type and pass that type to the upload
 * tab; a finished upload reloads it too. A choice and a close request both go through Finish,
 * which calls the opener's callback and then closes.
 */
#include "screens/media/media_library_window.h"

namespace kestu::screens {

void MediaLibraryWindow::Describe(Description<MediaLibraryWindow>& type) {
    type.Name("MediaLibraryWindow").Extends<WindowBehaviour>();
    type.Field("selectionController", &MediaLibraryWindow::_selectionController);
    type.Field("creationController", &MediaLibraryWindow::_creationController);
    type.Field("windowLabel", &MediaLibraryWindow::_windowLabel);
    type.Field("tabGroup", &MediaLibraryWindow::_tabGroup);
    type.Field("selectTab", &MediaLibraryWindow::_selectTab);
    type.Field("canvasGroup", &MediaLibraryWindow::_canvasGroup);
    type.Field("radialProgressIndicator", &MediaLibraryWindow::_radialProgressIndicator);
    type.Operation("RefreshContent", &MediaLibraryWindow::RefreshContent);
    type.Operation("SetProcessing", &MediaLibraryWindow::SetProcessing);
}

void MediaLibraryWindow::OnCreate() {
    _selectionController->OnSelectionFinished.Add(this, &MediaLibraryWindow::Finish);
    _creationController->OnContentUploaded.Add(this, &MediaLibraryWindow::OnContentUploaded);
}

void MediaLibraryWindow::RefreshContent() {
    const content::ContentType type = Properties()->ContentType;
    _windowLabel->SetText(type == content::ContentType::Video ? "Select Video" : "Select Image");
    _tabGroup->SelectTab(_selectTab);
    _selectionController->RefreshContent(type);
    _creationController->SetContentType(type);
}

void MediaLibraryWindow::SetProcessing(bool busy) {
    _radialProgressIndicator->Owner().SetActive(busy);
    _canvasGroup->SetInteractable(!busy);
}

void MediaLibraryWindow::Finish(const std::shared_ptr<content::Content>& chosen) {
    Properties()->OnSelectionFinished(chosen);
    // Calls the base version by name, because this class's own override calls Finish and the two
    // would recurse without end.
    WindowBehaviour::OnCloseRequested();
}

void MediaLibraryWindow::OnContentUploaded(const std::shared_ptr<content::Content>& item) {
    if (!item) return;
    // The scene is optional. With one, the new item's id is added to it before the reload.
    if (const auto& scene = Properties()->Scene) scene->ContentIds.push_back({item->Id, false});
    RefreshContent();
}

}  // namespace kestu::screens
