#pragma once

#include <any>

#include "engine/base/event.h"
#include "engine/scene/rect_transform.h"

namespace kestu::ui {

/// One entry of a list.
struct InfiniteCellData {
    Vector2 cellSize;
    /// Whatever the screen's cells need to show it.
    std::any data = {};
    /// How many entries there were when it was added. It is never renumbered.
    int index = 0;
};

/// Base of the cells that show a list's entries. A cell is used for one entry after another.
class InfiniteCell : public Component {
public:
    static void Describe(Description<InfiniteCell>& type);

    Event<Ref<InfiniteCell>> onSelected;

    const InfiniteCellData& CellData() const { return _cellData; }
    void SetCellData(InfiniteCellData data);
    void InvokeSelected() { onSelected.Raise(this); }

protected:
    /// Shows the entry, and takes on its size.
    virtual void OnUpdate() {}

private:
    InfiniteCellData _cellData;
};

}  // namespace kestu::ui
