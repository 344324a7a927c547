#pragma once

#include "engine/scene/rect_transform.h"

// The geometry of turned and snapped rectangles. Angles are degrees.

namespace kestu::core {
namespace UIExtension {

/// Each component to the nearest multiple of the grid, with halves to even.
template <int Length>
glm::vec<Length, float> Snap(glm::vec<Length, float> vector, float gridSize = 1) {
    return RoundToEven(vector / gridSize) * gridSize;
}
/// Its four raw components, which are not normalised afterwards.
Quaternion Snap(Quaternion quaternion, float gridSize = 0.05f);

/// From -180 up to, but not including, 0.
float NormalizeAngle(float angle);
/// The upright rectangle around a centred one that is turned.
Rect RotateRect(const Rect& rect, float degrees);
Vector2 RotateAround(Vector2 point, Vector2 pivot, float angle);
Vector3 RotatePointAroundPivot(Vector3 point, Vector3 pivot, Vector3 angles);

/// In the world: bottom left, top left, top right, bottom right. All zero without a rectangle.
std::array<Vector3, 4> GetCorners(const RectTransform* rectTransform);
/// Centred on the position: bottom left, bottom right, top right, top left.
std::array<Vector2, 4> GetCorners(const Rect& rect, Vector2 position);

inline float MinX(const RectTransform* rectTransform) {
    return GetCorners(rectTransform)[0].x;
}
inline float MinY(const RectTransform* rectTransform) {
    return GetCorners(rectTransform)[0].y;
}
inline float MaxX(const RectTransform* rectTransform) {
    return GetCorners(rectTransform)[2].x;
}
inline float MaxY(const RectTransform* rectTransform) {
    return GetCorners(rectTransform)[1].y;
}

/// Changes the pivot, and moves the rectangle back by the difference, turned by `rotation` or else its world rotation.
void SetPivot(RectTransform& rectTransform, Vector2 pivot, const std::optional<Quaternion>& rotation = {});

}  // namespace UIExtension

}  // namespace kestu::core
