/*
 * Keeps the state of one grid cell through its cycle of being shown, loaded, hidden and reused,
 * and passes clicks and selection on to the grid as a request to scroll.
 */
#include "ui/recycling/recycle_grid_item.h"

#include "engine/data/description.h"
#include "engine/input/input.h"
#include "ui/recycling/recycle_grid_layout_group.h"

namespace kestu::ui {

void RecycleGridItem::Describe(Description<RecycleGridItem>& type) {
    type.Name("RecycleGridItem");
}

void RecycleGridItem::Show(RecycleGridLayoutGroup& grid, int index, std::any data) {
    _recycleGridLayout = &grid;
    _index = index;
    _data = std::move(data);
    // Clears the hidden mark before loading starts; otherwise SetState would turn the finished
    // load into Ready while the cell is on screen.
    _isHide = false;
    _state = eState::Loading;
}

void RecycleGridItem::Hide() {
    _isHide = true;
    // Not a no-op: now that the cell is hidden, LoadCompleted becomes Ready. A cell still Loading
    // stays so until its load completes.
    SetState(_state);
}

void RecycleGridItem::OnSelect() {
    // A press selects it too, and may yet become a drag.
    if (!_dragging && Input::Current().Pointers().empty()) ScrollIntoView();
}

void RecycleGridItem::ScrollIntoView() const {
    if (_recycleGridLayout) _recycleGridLayout->ScrollToPosition(_index);
}

}  // namespace kestu::ui
