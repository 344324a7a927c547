#include "screens/lists/preview_cells.h"

#include "ar/api/ar_window_properties.h"
#include "composer/api/edit_scene_window_properties.h"
#include "core/utilities/utilities.h"
#include "engine/data/description.h"

namespace kestu::screens {

void PreviewCell::Describe(Description<PreviewCell>& type) {
    type.Extends<InfiniteCell>();
    type.Field("imageField", &PreviewCell::_imageField);
    type.Field("titleLabel", &PreviewCell::_titleLabel);
    type.Field("detailsLabel", &PreviewCell::_detailsLabel);
}

void PreviewCell::Show(const std::string& title, DateTime date, const std::string& pictureUrl) {
    GetRect().SetSizeDelta(CellData().cellSize);
    _titleLabel->SetText(title);
    _detailsLabel->SetText(core::Utilities::GetPrettyDate(date).value_or(""));
    _imageField->LoadTexture(pictureUrl);
}

void ResponseCell::Describe(Description<ResponseCell>& type) {
    type.Name("ResponseCell").Extends<PreviewCell>();
    type.Operation("Open", &ResponseCell::Open);
}

void ResponseCell::OnUpdate() {
    _data = std::any_cast<ResponseCellData>(CellData().data);
    Show(_data.Title, _data.DateTime, _data.Trigger ? _data.Trigger->Path : "");
}

void ResponseCell::Open() const {
    if (_data.Trigger) ar::OpenInAR(_data.Trigger->Id, _data.EntryType);
}

void SceneCell::Describe(Description<SceneCell>& type) {
    type.Name("SceneCell").Extends<PreviewCell>();
    type.Operation("Open", &SceneCell::Open);
    type.Operation("Edit", &SceneCell::Edit);
}

void SceneCell::OnUpdate() {
    _data = std::any_cast<SceneCellData>(CellData().data);
    if (_data.Scene) Show(_data.Scene->Name, _data.Scene->DateModified, _data.ThumbnailUrl);
}

void SceneCell::Open() const {
    if (_data.Scene) ar::OpenInAR(_data.Scene->TriggerId);
}

void SceneCell::Edit() const {
    if (_data.Scene) composer::OpenInComposer(_data.Scene);
}

}  // namespace kestu::screens
