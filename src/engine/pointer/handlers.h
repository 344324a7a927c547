#pragma once

#include "engine/math/vector.h"
#include "engine/scene/scene_object.h"

// What a component implements to hear of pointers. An event goes up from the object that was hit to the nearest one
// with a running handler of its kind, and to all such handlers there. Whoever heard of a beginning (down, begin-drag,
// enter, select) also hears of its end, even if it has stopped running since, unless it has been destroyed.

namespace kestu::inline engine {

/// Positions are screen pixels from the bottom left.
struct PointerEvent {
    int PointerId = 0;
    Vector2 Position;
    Vector2 Delta;  ///< Since the last frame.
    Vector2 PressPosition;
    /// The object that the pointer went down on.
    Ref<SceneObject> Pressed;
    /// The press or drag is ending for another reason than the user letting go.
    bool Cancelled = false;
};

class PressHandler {
public:
    virtual ~PressHandler() = default;

    virtual void OnPointerDown(const PointerEvent& event) = 0;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class ClickHandler {
public:
    virtual ~ClickHandler() = default;

    /// The pointer went down and up on the object, without a drag and without a press handler further in.
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

/// A drag cancels the click, and also the press unless that is on the same object.
class DragHandler {
public:
    virtual ~DragHandler() = default;

    /// A drag along an axis of the screen that any handler on the object refuses goes further up.
    virtual bool MovesAlong(Axis /*axis*/) const { return true; }
    /// Told of every press on or below the object. Returning true keeps that from being a press or click on anything.
    virtual bool InterceptPress(const PointerEvent& /*event*/) { return false; }

    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    /// In every frame in which the pointer moves, the one that begins the drag included.
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}
};

class WheelHandler {
public:
    virtual ~WheelHandler() = default;

    /// A turn along a refused axis goes further up, and comes back only if nobody there takes it.
    virtual bool MovesAlong(Axis /*axis*/) const { return true; }
    /// y is positive away from the user.
    virtual void OnWheel(Vector2 notches) = 0;
};

/// For the mouse only.
class HoverHandler {
public:
    virtual ~HoverHandler() = default;

    virtual void OnPointerEnter() = 0;
    virtual void OnPointerExit() = 0;
};

/// For handlers on the selected object itself: these events do not go up.
class SelectHandler {
public:
    virtual ~SelectHandler() = default;

    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

struct Keystroke;

/// Keys go up from the selected object. Handlers hear of one before any update does, and so can consume it.
class KeyHandler {
public:
    virtual ~KeyHandler() = default;

    virtual void OnKeystroke(const Keystroke& key) = 0;
};

}  // namespace kestu::inline engine
