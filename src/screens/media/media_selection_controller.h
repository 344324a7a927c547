#pragma once

#include "engine/controls/button.h"
#include "screens/media/content_cell.h"
#include "ui/indicators/radial_progress_indicator.h"
#include "ui/lists/infinite_scroll_views.h"

namespace kestu::screens {

/// The media library's grid, in which one item is selected, and then chosen or deleted.
class MediaSelectionController final : public Component {
public:
    using Item = std::shared_ptr<content::Content>;

    static void Describe(Description<MediaSelectionController>& type);

    static Item GetContentFromSelectable(const Ref<ui::SelectableElement>& element);

    Event<Item> OnSelectionFinished;
    /// True while the list loads or an item is being deleted.
    Event<bool> OnProcessingStateChanged;

    /// Of loads that overlap, the later one counts.
    void RefreshContent() { GetContent(); }
    void RefreshContent(content::ContentType contentType);
    void Clear();
    void AddContentCell(ContentCellData data, bool refresh, bool snap);

    /// The item that was selected last, even when its cell has scrolled out of view.
    const Item& SelectedItem() const { return _selectedItem; }
    // These three go by the cells in view.
    Item GetSelected() const { return GetContentFromSelectable(_selectableGroup->GetSelectedElement()); }
    std::vector<Item> GetSelectedItems() const;
    bool IsContentSelected(const Item& item) const;

    void SelectionFinished() { OnSelectionFinished.Raise(_selectedItem); }
    void RequestDelete();

private:
    void OnCreate() override;
    void OnEnable() override { RebindCells(); }
    void OnDisable() override { _selectableGroup->DeselectAll(); }

    Task<> GetContent();
    Routine RebindCells();
    Vector2 CellSize() const;
    void FillGrid();
    void OnGridResized();
    void OnSelectionChanged();
    void SetProcessing(bool processing);
    Task<> DeleteContentAsync(Item target);

    Ref<ui::VerticalGridInfiniteScrollView> _infinateScrollView;
    Ref<ui::SelectableGroup> _selectableGroup;
    Ref<ui::RadialProgressIndicator> _radialProgressIndicator;
    Ref<Button> _submitButton, _deleteButton;
    Ref<SceneObject> _emptyResults, _failureNotice;

    std::vector<Item> _content;
    content::ContentType _contentType = content::ContentType::Image;
    Item _selectedItem;
    Vector2 _baseCellDimensions{100};
    unsigned _latestLoad = 0;
};

}  // namespace kestu::screens
