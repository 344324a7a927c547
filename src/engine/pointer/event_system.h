#pragma once

#include <map>

#include "engine/base/ambient.h"
#include "engine/pointer/gesture.h"

namespace kestu::inline engine {

/// Turns this frame's pointers into the events of handlers.h, and keeps the one selected object.
class EventSystem : public Ambient<EventSystem> {
public:
    Ref<SceneObject> Selected() const { return _selection.Target(); }
    /// Null selects nothing, and so does a press that no handler takes.
    void Select(SceneObject* object);

    /// The first step of a frame.
    void Update();

private:
    void Press(const Pointer& pointer);
    void UpdateHover();
    static void TurnWheel();

    std::map<int, Gesture> _gestures;
    Audience<HoverHandler> _hover;
    Audience<SelectHandler> _selection;
    unsigned _selectionChanges = 0;
    Vector2 _mousePosition;
    bool _mouseInUse = false;  // It has moved since the last touch.
};

}  // namespace kestu::inline engine
