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

/// What stops a pointer at a screen pixel: the frontmost graphic on the screen, or else graphic or collider in the
/// world.
std::optional<Hit> HitTest(Vector2 pixel);

/// The object where events at a pixel start out, or null.
SceneObject* ObjectUnder(Vector2 pixel);

}  // namespace kestu::inline engine
