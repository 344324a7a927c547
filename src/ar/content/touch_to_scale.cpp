/*
 * Turns the distance between two fingers into a change of the target's local scale. `LateUpdate`
 * runs `Pinch` before anything else; `Pinch` notes the distance at which the gesture began and
 * from then on hands the difference to `ScaleBy`, which keeps the result within the limits.
 */
#include "ar/content/touch_to_scale.h"

#include "engine/base/log.h"
#include "engine/data/description.h"

namespace kestu::ar {

void TouchToScale::Describe(Description<TouchToScale>& type) {
    type.Name("TouchToScale", Access::Content).Extends<TouchGesture>();
    type.Field("minimumScale", &TouchToScale::_minimumScale);
    type.Field("maximumScale", &TouchToScale::_maximumScale);
    type.Operation("ResetScale", &TouchToScale::ResetScale, Access::Content);
    type.Operation("SetBaseScale", &TouchToScale::SetBaseScale, Access::Content);
}

Vector3 TouchToScale::GetInputWorldPosition(int pointerId) const {
    // Both fingers are projected at the target's own depth, so their distance comes out in world
    // units at the target.
    const float depth = glm::distance(_referenceCamera->GetTransform().Position(), _target->Position());
    return _referenceCamera->ScreenToWorld({GetInputPosition(pointerId), depth});
}

void TouchToScale::OnCreate() {
    TouchGesture::OnCreate();
    _baseScale = _target->LocalScale();
    // Lowers a minimum that exceeds the maximum: 3 and 2 become 2 and 2. `ScaleBy` relies on this
    // order.
    _minimumScale = std::min(_minimumScale, _maximumScale);
}

void TouchToScale::LateUpdate() {
    if (_interactable && _referenceCamera) Pinch();

    constexpr float kSlowestSquared = 0.1f;
    const float speedSquared = glm::dot(_deltaVelocity, _deltaVelocity);
    if (!_registeredInputs.empty() || speedSquared < kSlowestSquared) {
        _deltaVelocity = {};
    } else {
        Log("{}", speedSquared);
        ScaleBy(Glide());
    }
}

void TouchToScale::Pinch() {
    if (_registeredInputs.size() != 2) {
        // Zero means that no gesture has begun. Lifting a finger or adding a third returns to it,
        // so the next pair starts from its own distance.
        _initialGestureDistance = 0;
        return;
    }
    // Across the view, which is the world's x and y only for a camera that has not been turned.
    const float distance =
        glm::distance(GetInputWorldPosition(_registeredInputs[0]), GetInputWorldPosition(_registeredInputs[1]));
    if (_initialGestureDistance == 0) {
        _initialGestureDistance = distance;
    } else {
        // The difference is to the start, not to the last frame, so fingers held apart go on
        // scaling. Begun at 0.10 and now at 0.14, with a multiplier of 0.5, they add 0.02 a frame.
        ScaleBy(_deltaVelocity = Vector3((distance - _initialGestureDistance) * _multiplier));
    }
}

void TouchToScale::ScaleBy(Vector3 delta) const {
    Vector3 scale = _target->LocalScale() + delta;
    // One axis beyond a limit sets all three to that limit: with a minimum of 0.5, (0.4, 1, 1)
    // becomes (0.5, 0.5, 0.5).
    if (std::min({scale.x, scale.y, scale.z}) < _minimumScale) scale = Vector3(_minimumScale);
    if (std::max({scale.x, scale.y, scale.z}) > _maximumScale) scale = Vector3(_maximumScale);
    _target->SetLocalScale(scale);
}

}  // namespace kestu::ar
