/*
 * Tests whether rectangles lie within the bounds and brings them back if they do not. Strict
 * correction runs in a fixed order: test the world corners, shrink the target by its overhang,
 * measure it again, then clamp its position. Loose correction clamps a single point and ignores
 * the target's extent.
 */
#include "ui/transformable/transformable_bounds.h"

#include "core/utilities/ui_extension.h"
#include "core/utilities/utilities.h"
#include "engine/data/description.h"

namespace kestu::ui {

void TransformableBounds::Describe(Description<TransformableBounds>& type) {
    type.Name("TransformableBounds");
    type.Field("isStrict", &TransformableBounds::_isStrict);
}

/// With a little slack, so that what has just been pushed against an edge still counts as inside.
bool TransformableBounds::Holds(Vector2 point) const {
    return GetRect().LocalRect().Grown(0.01f).Contains(point);
}

Rect TransformableBounds::Scaled(float scaleFactor) const {
    const Rect own = GetRect().LocalRect();
    // Brings the rectangle into the units of the scaled children: 200 wide at a factor of 2
    // becomes 100. The factor must not be zero.
    return {own.Min / scaleFactor, own.Size / scaleFactor};
}

float TransformableBounds::TurnTo(const RectTransform& target) const {
    return DeltaAngle(GetRect().EulerAngles().z, target.EulerAngles().z);
}

void TransformableBounds::EncapsulateTransform(RectTransform& target, float scaleFactor) const {
    if (IsContainedWorld(target)) return;
    // A function rather than a value, since it has to read the target's rectangle both before and
    // after FitSize.
    const auto turned = [&] { return core::UIExtension::RotateRect(target.LocalRect(), TurnTo(target)); };
    FitSize(target, turned());

    // Measured again: with its old extent, a target that had to shrink would be pushed out on the other side.
    const Rect room = Scaled(scaleFactor), extent = turned();
    // The positions at which the extent just touches either edge: a room from -50 to 50 and an
    // extent from -10 to 10 allow -40 to 40.
    const Vector2 lowest = room.Min - extent.Min, highest = room.Max() - extent.Max();
    // If the extent is still larger than the room, lowest exceeds highest and glm::clamp would
    // have no valid range. An extent from -60 to 60 gives 10 and -10; both limits then become the
    // middle, 0, and the target is centred.
    const Vector2 middle = (lowest + highest) / 2.f;
    target.SetLocalPosition(
        {glm::clamp(Vector2(target.LocalPosition()), glm::min(lowest, middle), glm::max(highest, middle)), 0});
}

Vector2 TransformableBounds::EncapsulatePoint(Vector2 position, float scaleFactor) const {
    return core::Utilities::EncapsulatePosition(position, Scaled(scaleFactor), GetRect().Pivot());
}

void TransformableBounds::FitSize(RectTransform& target, const Rect& targetRect) const {
    const Vector2 room = GetRect().Size();
    // An axis on which the bounds have no size sets no limit. In a room of (100, 100), a rectangle
    // of (120, 40) has an overhang of (20, 0).
    const Vector2 overhang = glm::max(targetRect.Size - room, 0.f) * Vector2(glm::notEqual(room, Vector2()));
    target.SetSize(target.Size() - overhang);
}

bool TransformableBounds::IsContainedWorld(const RectTransform& target) const {
    // A rectangle is convex, so with its four corners inside nothing else can stick out, whatever
    // its rotation.
    return std::ranges::all_of(target.WorldCorners(),
                               [this](Vector3 corner) { return Holds(GetRect().ToLocal(corner)); });
}

bool TransformableBounds::IsContained(const Rect& rect, Vector2 pivot) const {
    const Vector2 offset = GetRect().LocalPosition();
    return std::ranges::all_of(core::UIExtension::GetCorners(rect, pivot),
                               [&](Vector2 corner) { return Holds(corner + offset); });
}

bool TransformableBounds::IsContained(const RectTransform& target) const {
    const Vector2 offset = GetRect().LocalPosition() - target.LocalPosition();
    return std::ranges::all_of(target.LocalRect().Corners(), [&](Vector2 corner) {
        return Holds(core::Utilities::RotateByDegrees(corner + offset, TurnTo(target)));
    });
}

}  // namespace kestu::ui
