#include "ui/recycling/recycle_scroll_rect_events.h"

#include "engine/data/description.h"

namespace kestu::ui {

void RecycleScrollRectEvents::Describe(Description<RecycleScrollRectEvents>& type) {
    type.Name("RecycleScrollRectEvents");
    type.Operation("EnableSnap", &RecycleScrollRectEvents::EnableSnap);
    type.Operation("DisableSnap", &RecycleScrollRectEvents::DisableSnap);
}

bool RecycleScrollRectEvents::IsAtLimit() const {
    constexpr float kSlack = 1e-5f;
    const float position = scrollRect->NormalizedPosition()[ScrollAxis()];
    return position <= kSlack || position >= 1 - kSlack;
}

void RecycleScrollRectEvents::OnEndDrag(const PointerEvent& event) {
    _swipeLeft = event.Position.x >= event.PressPosition.x;
    _swipeUp = event.Position.y <= event.PressPosition.y;
    _isDragging = false;
    _scrollChanged = true;
}

void RecycleScrollRectEvents::LateUpdate() {
    if (_isDragging || !_scrollChanged || !recycleGridLayout || recycleGridLayout->isAutoScrolling()) return;
    // A fling runs on until it has slowed to ten cells a second.
    const Axis axis = ScrollAxis();
    if (std::abs(scrollRect->Velocity()[axis]) > 10 * recycleGridLayout->cellSize()[axis] || IsAtLimit()) return;
    _scrollChanged = false;
    recycleGridLayout->OnEndDrag(_swipeLeft, _swipeUp);
}

void RecycleScrollRectEvents::OnWheel(Vector2 notches) {
    if (!recycleGridLayout || IsAtLimit()) return;
    // The way that the scroll view has just moved.
    const float forward = ScrollAxis() == Horizontal && notches.x != 0 ? notches.x : -notches.y;
    if (forward < 0) recycleGridLayout->ScrollToPrev();
    if (forward > 0) recycleGridLayout->ScrollToNext();
}

}  // namespace kestu::ui
