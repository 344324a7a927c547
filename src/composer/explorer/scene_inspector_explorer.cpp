/*
 * Keeps one row for each area of a scene composer and shows which area is selected and whether
 * another may be added. Initialize subscribes to the composer's events and builds the rows; from
 * then on the handlers add rows and refresh their look as events arrive.
 */
#include "composer/explorer/scene_inspector_explorer.h"

#include "composer/window/rows.h"
#include "engine/data/description.h"

namespace kestu::composer {

void SceneInspectorExplorer::Describe(Description<SceneInspectorExplorer>& type) {
    type.Name("SceneInspectorExplorer");
    type.Field("areaContainer", &SceneInspectorExplorer::_areaContainer);
    type.Field("areaTemplate", &SceneInspectorExplorer::_areaTemplate);
    type.Field("addAreaButton", &SceneInspectorExplorer::_addAreaButton);
    type.Operation("AddArea", &SceneInspectorExplorer::AddArea);
}

void SceneInspectorExplorer::Initialize(const Ref<SceneComposerController>& composer) {
    // The exchange stores the new composer and yields the old one, so a repeated call with the
    // same composer rebuilds the rows without subscribing the handlers a second time.
    if (std::exchange(_composer, composer) != composer && composer) {
        composer->AreaCreated.Add(this, &SceneInspectorExplorer::AddExplorerArea);
        composer->AreaRemoved.Add(this, &SceneInspectorExplorer::ShowState);
        composer->SelectedAreaChanged.Add(this, &SceneInspectorExplorer::ShowState);
    }
    if (composer) PopulateExplorerAreas();
}

void SceneInspectorExplorer::PopulateExplorerAreas() {
    // Old rows go first, because every area gets a new row below.
    RemoveRows(*_areaContainer);
    for (const auto& area : _composer->Areas()) AddExplorerArea(area);
    ShowState();
}

void SceneInspectorExplorer::AddExplorerArea(const Ref<ComposerArea>& area) {
    const auto row = _areaTemplate.Instantiate(_areaContainer.Get());
    row->Initialize(area);
    RemoveRowWith(area, _composer->AreaRemoved, *row);
}

void SceneInspectorExplorer::ShowState() {
    _addAreaButton->SetInteractable(_composer->HasRoomForArea());
    for (const auto& row : _areaContainer->GetComponentsInChildren<SceneInspectorExplorerArea>(Among::All))
        row->ShowAsSelected(row->Area() == _composer->SelectedArea());
}

void SceneInspectorExplorer::AddArea() {
    if (_composer) _composer->CreateArea();
}

}  // namespace kestu::composer
