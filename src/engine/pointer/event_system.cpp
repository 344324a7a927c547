/*
 * Runs the input step of a frame. Update drops a selection that can no longer be used, passes each
 * pointer to the gesture kept under its id, and then deals with hover, wheel and keys. Hover comes
 * after the gestures because a mouse that is dragging does not hover.
 */
#include "engine/pointer/event_system.h"

#include "engine/pointer/hit_test.h"

namespace kestu::inline engine {

void EventSystem::Select(SceneObject* object) {
    if (object == _selection.Target()) return;
    // If OnDeselect selects another object, the nested call raises the counter from 1 to 2. The
    // outer call still holds 1 and so does not begin its own selection.
    const unsigned change = ++_selectionChanges;
    _selection.End([](SelectHandler& each) { each.OnDeselect(); });
    // A handler that has selected something else in the meantime has the last word.
    if (change == _selectionChanges) _selection.Begin(object, [](SelectHandler& each) { each.OnSelect(); });
}

void EventSystem::Update() {
    const SceneObject* selected = _selection.Target();
    // HasLeft is false for an object that had no select handlers, so such an object stays selected
    // while it is active.
    if (selected && (!selected->IsActiveInHierarchy() || _selection.HasLeft())) Select(nullptr);

    for (const Pointer& pointer : Input::Current().Pointers()) {
        if (pointer.Phase == PointerPhase::Began) {
            Press(pointer);
        } else {
            // A blocked press leaves no gesture, so this creates an empty one, which has no target
            // and sends nothing.
            _gestures[pointer.Id].Continue(pointer);
        }
        if (pointer.IsLifted()) _gestures.erase(pointer.Id);
    }
    UpdateHover();
    TurnWheel();
    for (const Keystroke& key : Input::Current().Keystrokes()) {
        // Looked up again for each key, since the handler of the last one may have changed the
        // selection.
        Notify<KeyHandler>(NearestHandling<KeyHandler>(_selection.Target()),
                           [&](KeyHandler& each) { each.OnKeystroke(key); });
    }
}

void EventSystem::Press(const Pointer& pointer) {
    const auto hit = HitTest(pointer.Position);
    // A blocked press also leaves the selection as it is.
    if (hit && hit->Blocked) return;
    if (!_gestures[pointer.Id].Begin(pointer, hit ? hit->Object : nullptr)) Select(nullptr);
}

void EventSystem::UpdateHover() {
    const Input& input = Input::Current();
    if (std::exchange(_mousePosition, input.MousePosition()) != input.MousePosition()) _mouseInUse = true;
    if (input.TouchCount() > 0) _mouseInUse = false;

    const auto gesture = _gestures.find(kMousePointer);
    const bool hovers = _mouseInUse && (gesture == _gestures.end() || !gesture->second.IsDragging());
    SceneObject* target = hovers ? NearestHandling<HoverHandler>(ObjectUnder(_mousePosition)) : nullptr;
    // A null target goes on to End even if the old one is null too: that object may have been
    // destroyed with its audience still held.
    if (target && target == _hover.Target()) return;
    _hover.End([](HoverHandler& each) { each.OnPointerExit(); });
    _hover.Begin(target, [](HoverHandler& each) { each.OnPointerEnter(); });
}

void EventSystem::TurnWheel() {
    const Vector2 notches = Input::Current().Wheel();
    if (notches == Vector2()) return;
    // Equal turns count as vertical.
    const Axis axis = std::abs(notches.x) > std::abs(notches.y) ? Horizontal : Vertical;
    SceneObject* hit = ObjectUnder(Input::Current().MousePosition());
    SceneObject* target =
        NearestHandling<WheelHandler>(hit, [&](const WheelHandler& each) { return each.MovesAlong(axis); });
    Notify<WheelHandler>(target ? target : NearestHandling<WheelHandler>(hit),
                         [&](WheelHandler& each) { each.OnWheel(notches); });
}

}  // namespace kestu::inline engine
