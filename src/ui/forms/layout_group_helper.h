#pragma once

#include "engine/scene/routine.h"

namespace kestu::ui {

/// Lays out its object's subtree on demand.
class LayoutGroupHelper final : public Component {
public:
    static void Describe(Description<LayoutGroupHelper>& type);

    void RefreshLayout(bool delayed) { delayed ? RefreshLayoutDelayed() : RefreshLayoutImmediate(); }
    void RefreshLayoutImmediate();
    /// At the end of the frame; or now, if the object is inactive.
    void RefreshLayoutDelayed();

private:
    Routine RebuildLayout();
};

}  // namespace kestu::ui
