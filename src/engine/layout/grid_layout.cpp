/*
 * Measures and places equal cells, one axis at a time. An item's index alone decides its cell:
 * with 3 columns, item 4 is in column 1 of row 1, counting from 0. Unless `Columns` is set, the
 * rows depend on the width, which must therefore be settled before the heights.
 */
#include "engine/layout/grid_layout.h"

#include <algorithm>

#include "engine/data/description.h"

namespace kestu::inline engine {

void GridLayout::Describe(Description<GridLayout>& type) {
    type.Name("GridLayout", Access::Content).Extends<LayoutGroup>();
    type.Field("cellSize", &GridLayout::CellSize);
    type.Field("spacing", &GridLayout::Spacing);
    type.Field("columns", &GridLayout::Columns);
    type.Field("justify", &GridLayout::Justify);
}

int GridLayout::ColumnCount() const {
    if (Columns > 0) return Columns;
    // Cells that were sized to fill the width exactly must not lose a column to rounding.
    constexpr float kTolerance = 0.01f, kMostColumns = 1e6;
    // The last cell has no spacing after it, so one is added to the room: 320 with cells of 100
    // and spacing of 10 gives 330 / 110 = 3.
    const float fitting = (Room(Horizontal) + Spacing.x + kTolerance) / (CellSize.x + Spacing.x);
    // The cap keeps an infinite quotient, from cells without size or spacing, within an int; NaN
    // fails the comparison and gives 1.
    return fitting >= 1 ? static_cast<int>(std::min(fitting, kMostColumns)) : 1;
}

float GridLayout::Span(int cells, Axis axis) const {
    return cells > 0 ? static_cast<float>(cells) * (CellSize[axis] + Spacing[axis]) - Spacing[axis] : 0;
}

Extent GridLayout::Combine(std::span<const Item> items, Axis axis) const {
    const int count = static_cast<int>(items.size());
    if (axis == Horizontal)
        return {Span(std::max(Columns, 1), axis), Span(std::max(Columns > 0 ? Columns : count, 1), axis)};
    // Rounds up to whole rows: 7 items in 3 columns need 6 / 3 + 1 = 3.
    const float height = Span(count > 0 ? (count - 1) / ColumnCount() + 1 : 0, axis);
    return {height, height};
}

void GridLayout::Distribute(std::span<Item> items, Axis axis) const {
    const int columns = ColumnCount();
    // Never negative, so columns too wide for the room overflow and keep their size.
    const float spare = axis == Horizontal ? std::max(0.f, Room(axis) - Span(columns, axis)) : 0;
    const float size = CellSize[axis] + (Justify == Align::Stretch ? spare / static_cast<float>(columns) : 0);
    int index = 0;
    for (Item& item : items) {
        const int cell = axis == Horizontal ? index % columns : index / columns;
        item.Offset = Lead(Justify, spare) + static_cast<float>(cell) * (size + Spacing[axis]);
        item.Size = size;
        ++index;
    }
}

}  // namespace kestu::inline engine
