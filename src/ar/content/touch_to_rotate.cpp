/*
 * Turns the target with one pointer, lets the movement glide on after release, and can turn it
 * back to a base rotation after a pause. Update collects pointers and runs the idle timer;
 * LateUpdate then applies the drag or the glide, and last any timed turn started by
 * SetRotationTarget. Drag and glide share _deltaVelocity, so the last drag step is where the glide
 * begins.
 */
#include "ar/content/touch_to_rotate.h"

#include "engine/base/clock.h"
#include "engine/data/description.h"

namespace kestu::ar {

void TouchToRotate::Describe(Description<TouchToRotate>& type) {
    using Self = TouchToRotate;
    type.Name("TouchToRotate", Access::Content).Extends<TouchGesture>();
    type.Field("rotationAxes", &Self::_rotationAxes);
    type.Field("resetOnIdle", &Self::_resetOnIdle);
    type.Field("resetDelay", &Self::_resetDelay);
    type.Field("resetDuration", &Self::_resetDuration);
    type.Field("onInputStarted", &Self::OnInputStarted);
    type.Field("onInputFinished", &Self::OnInputFinished);
    type.Operation("ResetRotation", &Self::ResetRotation, Access::Content);
    // The template argument picks the overload. Both go by one name and differ in taking three or
    // four numbers.
    type.Operation<void (Self::*)(float, float, float)>("SetBaseRotation", &Self::SetBaseRotation, Access::Content);
    type.Operation<void (Self::*)(float, float, float, float)>("SetBaseRotation", &Self::SetBaseRotation,
                                                               Access::Content);
    type.Operation(
        "SetRotationTarget",
        [](Self& self, Vector3 degrees, float duration) { self.SetRotationTarget(FromEuler(degrees), duration); },
        Access::Content);
}

void TouchToRotate::SetRotationTarget(Quaternion rotation, float duration) {
    // Stops a glide, which would otherwise keep turning the target during the timed turn.
    _deltaVelocity = {};
    // Returning here also keeps a zero duration out of the division in Return.
    if (duration <= 0) return _target->SetLocalRotation(rotation);
    _initialRotation = _target->LocalRotation();
    _targetRotation = rotation;
    _targetRotationDuration = _targetRotationTimer = duration;
}

void TouchToRotate::OnCreate() {
    TouchGesture::OnCreate();
    // Needs the base call first, since that sets _target when data names none.
    _baseRotation = _target->LocalRotation();
}

void TouchToRotate::Update() {
    TouchGesture::Update();
    // Counting just while the timer is positive makes the reset fire once, in the frame where it
    // reaches zero.
    if (_idleTimer <= 0) return;
    _idleTimer -= Clock::Current().DeltaTime();
    if (_idleTimer <= 0 && _resetOnIdle) SetRotationTarget(_baseRotation, _resetDuration);
}

void TouchToRotate::LateUpdate() {
    if (_interactable && _registeredInputs.size() == 1) {
        _deltaVelocity = {GetInputDeltaPosition(_registeredInputs.front()) * _multiplier, 0};
        Rotate(_deltaVelocity);
        // Renewed each frame of a one-pointer hold, so the pause counts from the last of them. A
        // delay of 3 with a smoothing of 1 gives 4 seconds.
        _idleTimer = _resetDelay + _smoothing;
    }
    if (_registeredInputs.empty() && _deltaVelocity != Vector3()) Rotate(Glide());
    Return();
}

void TouchToRotate::RegisterInput(int pointerId) {
    // New pointers are refused while not interactable, but DeregisterInput has no such check, so
    // one already held can still lift.
    if (!_interactable) return;
    const bool isFirst = _registeredInputs.empty();
    TouchGesture::RegisterInput(pointerId);
    if (isFirst) OnInputStarted.Raise();
}

void TouchToRotate::DeregisterInput(int pointerId) {
    // The erased count keeps an unknown pointer from raising the event; it comes when the last
    // registered one goes.
    if (std::erase(_registeredInputs, pointerId) > 0 && _registeredInputs.empty()) OnInputFinished.Raise();
}

void TouchToRotate::Rotate(Vector2 degrees) const {
    if (!_referenceCamera || _rotationAxes == RotationAxes::None) return;
    const Transform& camera = _referenceCamera->GetTransform();
    // An object that lies flat, as on a print, is upright however the last digit falls.
    constexpr float kLevel = 0.05f;
    // An upside-down target gives a dot product of -1 and flips the yaw. One lying flat may give
    // -0.0000001, which is above -0.05 and still counts as upright.
    const float sign = glm::dot(_target->Up(), kUp) >= -kLevel ? 1 : -1;
    const Quaternion yaw =
        _rotationAxes == RotationAxes::Right ? Quaternion() : AngleAxis(degrees.x, -sign * camera.Up());
    const Quaternion pitch = _rotationAxes == RotationAxes::Up ? Quaternion() : AngleAxis(degrees.y, camera.Right());
    // The turns use the camera's axes, so they go on the left of the world rotation. Normalizing
    // keeps rounding errors from building up over many frames.
    _target->SetRotation(glm::normalize(yaw * pitch * _target->Rotation()));
}

void TouchToRotate::Return() {
    // Any held pointer cancels the timed turn, so the two do not pull against each other.
    if (!_registeredInputs.empty()) _targetRotationTimer = 0;
    if (_targetRotationTimer <= 0) return;
    _targetRotationTimer -= Clock::Current().DeltaTime();
    // With a duration of 2 and 1.5 left, the share is 0.25. A last step past zero, say to -0.01,
    // gives 1.005, which the clamp brings to 1, so the turn ends on the target rotation.
    const float share = Clamp01(1 - _targetRotationTimer / _targetRotationDuration);
    _target->SetLocalRotation(glm::slerp(_initialRotation, _targetRotation, share));
}

}  // namespace kestu::ar
