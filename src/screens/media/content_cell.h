#pragma once

#include "content/api/resources.h"
#include "screens/images/image_field_controller.h"
#include "ui/lists/infinite_cell.h"
#include "ui/selection/selectable_group.h"

namespace kestu::screens {

class MediaSelectionController;

struct ContentCellData {
    std::shared_ptr<content::Content> Content;
    Ref<ui::SelectableGroup> SelectableGroup;
    Ref<MediaSelectionController> Controller;
};

/// The item's thumbnail; without one, the image itself or the icon of a video.
void ShowThumbnail(const content::Content& item, ImageFieldController& field, SceneObject& videoIcon);

/// One item in the media library's grid.
class ContentCell final : public ui::InfiniteCell {
public:
    static void Describe(Description<ContentCell>& type);

    const std::shared_ptr<content::Content>& Content() const { return _data.Content; }

private:
    void OnUpdate() override;
    /// A cell that came out of the pool still selected would take the selection back for its old item.
    void OnDisable() override { _selectableItem->Set(false, false); }

    Ref<ui::SelectableElement> _selectableItem;
    Ref<ImageFieldController> _contentThumbnail;
    Ref<SceneObject> _contentIcon;
    ContentCellData _data;
};

}  // namespace kestu::screens
