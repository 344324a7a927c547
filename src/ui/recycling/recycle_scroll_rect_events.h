#pragma once

#include "ui/recycling/recycle_grid_layout_group.h"

namespace kestu::ui {

/// On a recycle grid's scroll view: makes the grid snap after a drag or a turn of the wheel.
class RecycleScrollRectEvents final : public Component, public DragHandler, public WheelHandler {
public:
    static void Describe(Description<RecycleScrollRectEvents>& type);

    Ref<RecycleGridLayoutGroup> recycleGridLayout;
    Ref<ScrollView> scrollRect;

    void EnableSnap() { SetEnabled(true); }
    void DisableSnap() { SetEnabled(false); }

    void OnBeginDrag(const PointerEvent& /*event*/) override { _isDragging = true; }
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(Vector2 notches) override;

private:
    void LateUpdate() override;
    Axis ScrollAxis() const { return recycleGridLayout->vertical() ? Vertical : Horizontal; }
    bool IsAtLimit() const;

    bool _swipeLeft = false, _swipeUp = false, _isDragging = false, _scrollChanged = false;
};

}  // namespace kestu::ui
