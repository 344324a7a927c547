#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/math/vector.h"

// Angles are degrees. Euler angles apply z, then x, then y. Seen on the screen, a positive z turns anticlockwise.

namespace kestu::inline engine {

/// The identity when default-constructed.
using Quaternion = glm::quat;

Quaternion AngleAxis(float degrees, Vector3 axis);
Quaternion FromEuler(Vector3 degrees);
/// Each angle from 0 up to, but not including, 360.
Vector3 ToEuler(Quaternion rotation);
/// Turns +z to `forward`, keeping +y as near to `up` as it can be.
Quaternion LookRotation(Vector3 forward, Vector3 up = kUp);
/// The shortest signed turn from one angle to another, within -180 to 180.
float DeltaAngle(float from, float to);

}  // namespace kestu::inline engine
