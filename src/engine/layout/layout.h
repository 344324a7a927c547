#pragma once

#include <cstdint>

#include "engine/scene/rect_transform.h"

// Every frame, after the late updates, everything active is laid out afresh: all widths first, and then the heights
// for those widths. So nothing ever has to be marked as changed.

namespace kestu::inline engine {

/// What a rectangle asks for along one axis.
struct Extent {
    float Min = 0;
    float Preferred = 0;
    /// Its weight in sharing out a group's room.
    float Flexible = 0;
    /// Not even a group that stretches its children makes it larger.
    bool Fixed = false;
};

/// One sweep of the tree along one axis, in which each group is measured only once.
struct LayoutPass {
    explicit LayoutPass(Axis along);

    Axis Along;
    std::uint64_t Id;
};

/// From its `LayoutElement`, and where that is silent its aspect ratio, its group or its graphic. A height is for the
/// widths as they are now.
Extent Measure(const SceneObject& object, const LayoutPass& pass);

/// Whether its parent has a running group that sets its position and size.
bool IsPlacedByParent(const SceneObject& object);

/// Lays out a rectangle now, with what is below it and the groups above that its size depends on. Inactive objects
/// wait until they are active.
void RebuildLayout(const RectTransform& rect);

/// The layout step of a frame.
void LayOutWorld();

}  // namespace kestu::inline engine
