/*
 * Declares a one-finger turning gesture around a remembered base rotation, which the public
 * setters replace and `ResetRotation` puts back on the target at once. `SetRotationTarget` instead
 * takes a duration. The idle settings and the private timers serve the turn back after the target
 * is left alone.
 */
#pragma once

#include "ar/content/touch_gesture.h"
#include "engine/base/event.h"

namespace kestu::ar {

/// Turns its target under one finger, lets it glide on, and may turn it back once it is left alone.
class TouchToRotate final : public TouchGesture {
public:
    enum class RotationAxes { None, Right, Up, Everything };

    static void Describe(Description<TouchToRotate>& type);

    TouchToRotate() : TouchGesture(1) {}

    void ResetRotation() { _target->SetLocalRotation(_baseRotation); }
    void SetBaseRotation(float x, float y, float z) { _baseRotation = FromEuler({x, y, z}); }
    // Takes w last but hands it to the constructor first. It is normalized because a quaternion
    // that is not of unit length does not stand for a pure rotation.
    void SetBaseRotation(float x, float y, float z, float w) { _baseRotation = glm::normalize(Quaternion(w, x, y, z)); }
    void SetRotationTarget(Quaternion rotation, float duration);

    Event<> OnInputStarted, OnInputFinished;

private:
    void OnCreate() override;
    void Update() override;
    void LateUpdate() override;
    void RegisterInput(int pointerId) override;
    void DeregisterInput(int pointerId) override;

    void Rotate(Vector2 degrees) const;
    void Return();

    RotationAxes _rotationAxes = RotationAxes::Everything;
    bool _resetOnIdle = false;
    float _resetDelay = 1;
    float _resetDuration = 2;

    Quaternion _baseRotation, _initialRotation, _targetRotation;
    float _targetRotationDuration = 0;
    float _targetRotationTimer = 0;
    float _idleTimer = 0;
};

}  // namespace kestu::ar
