#pragma once

#include "engine/input/input.h"
#include "engine/pointer/audience.h"
#include "engine/pointer/handlers.h"

namespace kestu::inline engine {

/// One pointer from going down to being lifted, and the events that this makes.
class Gesture {
public:
    /// How far a pointer has to travel to begin a drag, in UI units.
    static constexpr float kDragThreshold = 8;

    /// Returns false if nothing has a use for the press itself.
    bool Begin(const Pointer& pointer, SceneObject* hit);
    /// For every later frame, the last included.
    void Continue(const Pointer& pointer);

    bool IsDragging() const { return _drag.Target() != nullptr; }

private:
    bool IsIntercepted();
    void Move();
    SceneObject* FindDragTarget() const;
    void Lift();
    void EndPress(bool cancelled);
    void EndDrag(bool cancelled);

    PointerEvent _event;
    Audience<PressHandler> _press;
    Audience<DragHandler> _drag;
    Ref<SceneObject> _clickTarget;
    bool _hasDragged = false;
};

}  // namespace kestu::inline engine
