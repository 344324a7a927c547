#pragma once

#include "engine/layout/layout_group.h"

namespace kestu::inline engine {

/// Puts the children in equal cells, row by row from the top left.
class GridLayout final : public LayoutGroup {
public:
    static void Describe(Description<GridLayout>& type);

    Vector2 CellSize{100};
    Vector2 Spacing;
    /// Below 1, as many as fit.
    int Columns = 0;
    /// Of the columns within the width. `Stretch` widens the cells.
    Align Justify = Align::Start;

private:
    Extent Combine(std::span<const Item> items, Axis axis) const override;
    void Distribute(std::span<Item> items, Axis axis) const override;
    int ColumnCount() const;
    float Span(int cells, Axis axis) const;
};

}  // namespace kestu::inline engine
