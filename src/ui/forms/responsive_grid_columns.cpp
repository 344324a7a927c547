/*
 * Derives the grid's cell size from the width of the rectangle, on enabling and when that width
 * changes, then lays out the subtree again.
 */
#include "ui/forms/responsive_grid_columns.h"

#include "core/utilities/utilities.h"
#include "engine/data/description.h"
#include "engine/layout/grid_layout.h"

namespace kestu::ui {

void ResponsiveGridColumns::Describe(Description<ResponsiveGridColumns>& type) {
    type.Name("ResponsiveGridColumns");
    // At least 1, as ComputeCellSize divides by it.
    type.Field("columns", [](ResponsiveGridColumns& grid, int columns) { grid._columns = std::max(columns, 1); });
    type.Field("cellAspectRatio", &ResponsiveGridColumns::_cellAspectRatio);
}

void ResponsiveGridColumns::OnRectResized() {
    // A change of height alone alters no cell, and so starts nothing.
    if (GetRect().Size().x != _computedForWidth) ComputeCellSize();
}

Routine ResponsiveGridColumns::ComputeCellSize() {
    co_await EndOfFrame();  // For the rectangle to have its final width.
    GridLayout& grid = *Owner().GetComponent<GridLayout>();
    _computedForWidth = GetRect().Size().x;
    const auto columns = static_cast<float>(_columns);
    // With a width of 320, 20 of padding in all, spacing of 10 and 2 columns: (320 - 20 - 10) / 2
    // = 145.
    const float width = (_computedForWidth - grid.Padding.Total().x - grid.Spacing.x * (columns - 1)) / columns;
    grid.CellSize = {width, width * _cellAspectRatio};
    core::Utilities::RefreshLayoutGroupsImmediateAndRecursive(GetRect());
}

}  // namespace kestu::ui
