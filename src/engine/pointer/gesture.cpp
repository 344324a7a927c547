/*
 * Follows one pointer through press, drag and click. Begin records what was hit and tells the
 * press handlers, unless a drag handler intercepts. Continue then moves, lifts or cancels the
 * gesture by the pointer's phase. A drag that begins takes away the click, and both press and drag
 * end through the audiences that heard them begin.
 */
#include "engine/pointer/gesture.h"

#include "engine/canvas/canvas.h"
#include "engine/graphics/screen.h"
#include "engine/pointer/hit_test.h"

namespace kestu::inline engine {
namespace {

float PixelsPerUnit(const SceneObject& object) {
    const Canvas* canvas = Canvas::RootOf(object);
    if (canvas && canvas->Mode() == RenderMode::Screen) return canvas->ScaleFactor();
    // At 320 dpi a unit is 2 pixels, so a drag threshold of 8 units is 16 pixels. Below 160 dpi it
    // stays at 1.
    return std::max(1.f, Screen::Current().Dpi() / 160);
}

SceneObject* ClickTargetOf(SceneObject* hit) {
    // A press handler further in than the click handler takes the click away from it.
    SceneObject* target = NearestHandling<ClickHandler>(hit);
    const SceneObject* pressed = NearestHandling<PressHandler>(hit);
    return target && (!pressed || target->IsWithin(*pressed)) ? target : nullptr;
}

}  // namespace

bool Gesture::Begin(const Pointer& pointer, SceneObject* hit) {
    _event = {.PointerId = pointer.Id, .Position = pointer.Position, .PressPosition = pointer.Position, .Pressed = hit};
    // True keeps the caller from clearing the selection. There is then no press or click, but
    // Pressed is set, so a drag can still begin.
    if (IsIntercepted()) return true;

    _clickTarget = ClickTargetOf(hit);
    _press.Begin(NearestHandling<PressHandler>(hit), [&](PressHandler& each) { each.OnPointerDown(_event); });
    // A click target alone does not count, so pressing one clears the selection.
    return _press.Target() != nullptr;
}

bool Gesture::IsIntercepted() {
    bool intercepted = false;
    for (SceneObject* object = _event.Pressed.Get(); object; object = object->Parent())
        Notify<DragHandler>(object, [&](DragHandler& each) { intercepted |= each.InterceptPress(_event); });
    return intercepted;
}

void Gesture::Continue(const Pointer& pointer) {
    _event.Position = pointer.Position;
    _event.Delta = pointer.Delta;
    // Done before the phase is looked at, so that a lift in this frame cannot click once the press
    // handlers have stopped.
    if (_press.HasLeft()) EndPress(true);
    if (_drag.HasLeft()) EndDrag(true);

    if (pointer.Phase == PointerPhase::Moved) {
        Move();
    } else if (pointer.Phase == PointerPhase::Ended) {
        Lift();
    } else if (pointer.Phase == PointerPhase::Cancelled) {
        EndPress(true);
        EndDrag(true);
    }
}

void Gesture::Move() {
    // _hasDragged is not reset when a drag ends, so a pointer whose drag was cancelled does not
    // begin another.
    if (SceneObject* target = _hasDragged ? nullptr : FindDragTarget()) {
        _hasDragged = true;
        _clickTarget = nullptr;
        if (_press.Target() != target) EndPress(true);
        _drag.Begin(target, [&](DragHandler& each) { each.OnBeginDrag(_event); });
    }
    _drag.Continue([&](DragHandler& each) { each.OnDrag(_event); });
}

SceneObject* Gesture::FindDragTarget() const {
    if (!_event.Pressed) return nullptr;
    // Each axis has to reach the threshold by itself. At 2 pixels a unit, (20, 6) pixels is (10,
    // 3) units and begins a sideways drag, while (7, 7) units begins none.
    const Vector2 travel = glm::abs(_event.Position - _event.PressPosition) / PixelsPerUnit(*_event.Pressed);
    const auto along = [&](Axis axis) -> SceneObject* {
        if (travel[axis] < kDragThreshold) return nullptr;
        return NearestHandling<DragHandler>(_event.Pressed.Get(),
                                            [&](const DragHandler& each) { return each.MovesAlong(axis); });
    };
    SceneObject* sideways = along(Horizontal);
    SceneObject* upright = along(Vertical);
    return sideways && (!upright || travel.x > travel.y) ? sideways : upright;
}

void Gesture::Lift() {
    // Decided before the handlers below can change the tree. The click itself is sent last, after
    // OnPointerUp and OnEndDrag.
    const bool clicks = _clickTarget && _clickTarget == ClickTargetOf(ObjectUnder(_event.Position));
    EndPress(false);
    EndDrag(false);
    if (clicks) Notify<ClickHandler>(_clickTarget.Get(), [&](ClickHandler& each) { each.OnPointerClick(_event); });
}

void Gesture::EndPress(bool cancelled) {
    if (cancelled) _clickTarget = nullptr;
    _event.Cancelled = cancelled;
    _press.End([&](PressHandler& each) { each.OnPointerUp(_event); });
    // Reset so that later events of this gesture do not carry the flag.
    _event.Cancelled = false;
}

void Gesture::EndDrag(bool cancelled) {
    _event.Cancelled = cancelled;
    _drag.End([&](DragHandler& each) { each.OnEndDrag(_event); });
    _event.Cancelled = false;
}

}  // namespace kestu::inline engine
