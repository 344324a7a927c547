#pragma once

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Space is left-handed: x right, y up, z away from the viewer. Default-constructed vectors are zero.

namespace kestu::inline engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Matrix4 = glm::mat4;

constexpr Vector3 kRight{1, 0, 0};
constexpr Vector3 kUp{0, 1, 0};
constexpr Vector3 kForward{0, 0, 1};

/// Indexes a Vector2, so that one algorithm can serve both directions.
enum Axis : int { Horizontal, Vertical };

struct Ray {
    Vector3 Origin;
    Vector3 Direction;  ///< Of length 1.

    Vector3 At(float distance) const { return Origin + Direction * distance; }
};

inline Vector3 TransformPoint(const Matrix4& affine, Vector3 point) {
    return affine * Vector4(point, 1);
}

/// Halves go to the even neighbour.
template <int Length>
glm::vec<Length, float> RoundToEven(glm::vec<Length, float> vector) {
    for (int i = 0; i < Length; ++i) vector[i] = std::nearbyint(vector[i]);
    return vector;
}

inline float Clamp01(float value) {
    return glm::clamp(value, 0.f, 1.f);
}

/// One step of a critically damped spring that takes about `smoothTime` seconds to reach its target.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);

}  // namespace kestu::inline engine
