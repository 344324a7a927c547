#pragma once

#include <optional>

#include "engine/math/vector.h"
#include "engine/scene/scene_object.h"

namespace kestu::inline engine {

struct Hit {
    SceneObject* Object;
    Vector3 WorldPoint;
    /// The object stops the pointer, but its canvas takes no input.
    bool Blocked;
};

/// The frontmost graphic that stops a pointer at a screen pixel: on the screen's canvases, or else the world's.
std::optional<Hit> HitTest(Vector2 pixel);

/// The object where events at a pixel start out, or null.
SceneObject* ObjectUnder(Vector2 pixel);

}  // namespace kestu::inline engine
