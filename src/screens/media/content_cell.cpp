/*
 * Fills a pooled grid cell from the data the list hands it. OnUpdate takes over the item, restores
 * its selected mark from the controller, and lets ShowThumbnail pick between picture and video
 * icon.
 */
#include "screens/media/content_cell.h"

#include "engine/data/description.h"
#include "screens/media/media_selection_controller.h"

namespace kestu::screens {

void ShowThumbnail(const content::Content& item, ImageFieldController& field, SceneObject& videoIcon) {
    const bool showsIcon = item.ThumbnailPath.empty() && item.Type == content::ContentType::Video;
    videoIcon.SetActive(showsIcon);
    showsIcon ? field.Clear() : field.LoadTexture(item.ThumbnailPath.empty() ? item.Path : item.ThumbnailPath);
}

void ContentCell::Describe(Description<ContentCell>& type) {
    type.Name("ContentCell").Extends<InfiniteCell>();
    type.Field("selectableItem", &ContentCell::_selectableItem);
    type.Field("contentThumbnail", &ContentCell::_contentThumbnail);
    type.Field("contentIcon", &ContentCell::_contentIcon);
}

void ContentCell::OnUpdate() {
    // Throws std::bad_any_cast if the list was filled with anything but ContentCellData.
    _data = std::any_cast<ContentCellData>(CellData().data);
    // Compares pointers, so the cell must hold the very object the controller remembers.
    _selectableItem->SetIsSelected(_data.Content == _data.Controller->SelectedItem());
    _selectableItem->SetGroup(_data.SelectableGroup);
    ShowThumbnail(*_data.Content, *_contentThumbnail, *_contentIcon);
    GetRect().SetSizeDelta(CellData().cellSize);
}

}  // namespace kestu::screens
