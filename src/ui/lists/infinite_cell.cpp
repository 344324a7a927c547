/*
 * Gives a cell its list entry, and stores it before `OnUpdate` runs, since that takes no argument.
 */
#include "ui/lists/infinite_cell.h"

#include "engine/data/description.h"

namespace kestu::ui {

void InfiniteCell::Describe(Description<InfiniteCell>& type) {
    type.Name("InfiniteCell");
    type.Operation("InvokeSelected", &InfiniteCell::InvokeSelected);
}

void InfiniteCell::SetCellData(InfiniteCellData data) {
    _cellData = std::move(data);
    OnUpdate();
}

}  // namespace kestu::ui
