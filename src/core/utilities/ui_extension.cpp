/*
 * Angles are first reduced to a half turn, which is enough for the bounds of a rectangle, and
 * points are turned about a pivot by way of the three-dimensional case. The pivot change at the
 * end makes up for the shift that it would cause.
 */
#include "core/utilities/ui_extension.h"

namespace kestu::core {

Quaternion UIExtension::Snap(Quaternion quaternion, float gridSize) {
    const Vector4 snapped = Snap(Vector4(quaternion.x, quaternion.y, quaternion.z, quaternion.w), gridSize);
    // The constructor takes w first, whereas the vector holds it last.
    return {snapped.w, snapped.x, snapped.y, snapped.z};
}

float UIExtension::NormalizeAngle(float angle) {
    // The result repeats every 180 degrees, not every 360: 45 and 225 both give -135, and 0 gives
    // -180.
    return angle - std::floor((angle + 180) / 180) * 180;
}

Rect UIExtension::RotateRect(const Rect& rect, float degrees) {
    const float turn = NormalizeAngle(degrees) + 180;
    // From a quarter turn on, the sides are swapped and 90 is taken off, so sine and cosine are
    // never negative and the extents add up. At 90 degrees a size of 4 by 2 becomes 2 by 4.
    const bool onItsSide = turn >= 90;
    const float angle = glm::radians(onItsSide ? turn - 90 : turn);
    const auto spread = [&, cos = std::cos(angle), sin = std::sin(angle)](Vector2 v) {
        if (onItsSide) std::swap(v.x, v.y);
        return Vector2(v.x * cos + v.y * sin, v.x * sin + v.y * cos);
    };
    return {spread(rect.Min), glm::abs(spread(rect.Size))};
}

Vector2 UIExtension::RotateAround(Vector2 point, Vector2 pivot, float angle) {
    return RotatePointAroundPivot({point, 0}, {pivot, 0}, {0, 0, angle});
}

Vector3 UIExtension::RotatePointAroundPivot(Vector3 point, Vector3 pivot, Vector3 angles) {
    return pivot + FromEuler(angles) * (point - pivot);
}

std::array<Vector3, 4> UIExtension::GetCorners(const RectTransform* rectTransform) {
    return rectTransform ? rectTransform->WorldCorners() : std::array<Vector3, 4>();
}

std::array<Vector2, 4> UIExtension::GetCorners(const Rect& rect, Vector2 position) {
    auto corners = Rect{position - rect.Size / 2.f, rect.Size}.Corners();
    // This keeps the first corner and reverses the way round.
    std::swap(corners[1], corners[3]);
    return corners;
}

void UIExtension::SetPivot(RectTransform& rectTransform, Vector2 pivot, const std::optional<Quaternion>& rotation) {
    // Must be worked out before the pivot is replaced. For a size of 100 by 40 at scale 1, going
    // from pivot (0, 0) to (0.5, 0.5) gives (-50, -20), so an unturned rectangle's position moves
    // by (50, 20).
    const Vector2 delta = (rectTransform.Pivot() - pivot) * rectTransform.Size() * Vector2(rectTransform.LocalScale());
    const Vector3 position = rectTransform.LocalPosition();
    rectTransform.SetPivot(pivot);
    rectTransform.SetLocalPosition(position - rotation.value_or(rectTransform.Rotation()) * Vector3(delta, 0));
}

}  // namespace kestu::core
