/*
 * Keeps the list of pointers that a touch gesture is following, for derived classes to act on.
 * Pointers arrive by press events if the object has a running collider, and otherwise by polling
 * in Update; both ways end in the virtual RegisterInput and DeregisterInput.
 */
#include "ar/content/touch_gesture.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/data/description.h"
#include "engine/pointer/collider.h"
#include "engine/scene/world.h"

namespace kestu::ar {

void TouchGesture::Describe(Description<TouchGesture>& type) {
    type.Field("target", &TouchGesture::_target);
    type.Field("interactable", &TouchGesture::_interactable);
    type.Field("multiplier", &TouchGesture::_multiplier);
    type.Field("smoothing", &TouchGesture::_smoothing);
    type.Operation("SetInteractable", &TouchGesture::SetInteractable, Access::Content);
}

void TouchGesture::OnCreate() {
    if (!_target) _target = &GetTransform();
    _referenceCamera = Camera::Main();
    if (!_referenceCamera) _referenceCamera = World::Current().FindFirst<Camera>();
}

void TouchGesture::Update() {
    // The press events do the work in this case.
    if (Owner().FindRunning<Collider>()) return;
    for (const Pointer& pointer : Input::Current().Pointers()) {
        if (pointer.Phase == PointerPhase::Began) RegisterInput(pointer.Id);
        // Not an else: a pointer that goes down and lifts within one frame is added and removed
        // again.
        if (pointer.IsLifted()) DeregisterInput(pointer.Id);
    }
}

/// It would not see them lift, and would then take one finger for two ever after.
void TouchGesture::OnDisable() {
    // Loops over a copy, because DeregisterInput erases from the list itself.
    for (const int pointerId : std::vector(_registeredInputs)) DeregisterInput(pointerId);
}

void TouchGesture::RegisterInput(int pointerId) {
    if (std::ranges::count(_registeredInputs, pointerId) == 0) _registeredInputs.push_back(pointerId);
}

Vector3 TouchGesture::Glide() {
    constexpr float kMaxSpeed = 0.5f;
    return SmoothDamp(_deltaVelocity, {}, _deltaVelocity, _smoothing, kMaxSpeed, Clock::Current().DeltaTime());
}

}  // namespace kestu::ar
