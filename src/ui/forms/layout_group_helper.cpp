/*
 * Rebuilds the layout of the object's subtree, at once or at the end of the frame. Both ways end
 * in RefreshLayoutImmediate, which hands the object's own rectangle to the recursive refresh.
 */
#include "ui/forms/layout_group_helper.h"

#include "core/utilities/utilities.h"
#include "engine/data/description.h"

namespace kestu::ui {

void LayoutGroupHelper::Describe(Description<LayoutGroupHelper>& type) {
    type.Name("LayoutGroupHelper");
    type.Operation("RefreshLayout", &LayoutGroupHelper::RefreshLayout);
    type.Operation("RefreshLayoutImmediate", &LayoutGroupHelper::RefreshLayoutImmediate);
    type.Operation("RefreshLayoutDelayed", &LayoutGroupHelper::RefreshLayoutDelayed);
}

void LayoutGroupHelper::RefreshLayoutImmediate() {
    core::Utilities::RefreshLayoutGroupsImmediateAndRecursive(GetRect());
}

void LayoutGroupHelper::RefreshLayoutDelayed() {
    if (!Owner().IsActiveInHierarchy()) return RefreshLayoutImmediate();
    RebuildLayout();
}

Routine LayoutGroupHelper::RebuildLayout() {
    // Changes made to the subtree until then are laid out too.
    co_await EndOfFrame();
    RefreshLayoutImmediate();
}

}  // namespace kestu::ui
