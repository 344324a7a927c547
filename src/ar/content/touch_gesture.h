#pragma once

#include <vector>

#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/pointer/handlers.h"
#include "engine/scene/transform.h"

namespace kestu::ar {

/// What turning and scaling by touch share. With a collider on its object it takes the pointers that go down on that;
/// without, any on the screen.
class TouchGesture : public Component, public PressHandler {
public:
    static void Describe(Description<TouchGesture>& type);

    void SetInteractable(bool interactable) { _interactable = interactable; }

    void OnPointerDown(const PointerEvent& event) override { RegisterInput(event.PointerId); }
    void OnPointerUp(const PointerEvent& event) override { DeregisterInput(event.PointerId); }

    /// One that is not on the screen is at zero and stands still.
    static Pointer GetTouch(int fingerId) { return Input::Current().FindPointer(fingerId).value_or(Pointer()); }
    static Vector2 GetInputPosition(int pointerId) { return GetTouch(pointerId).Position; }
    static Vector2 GetInputDeltaPosition(int pointerId) { return GetTouch(pointerId).Delta; }

protected:
    explicit TouchGesture(float multiplier) : _multiplier(multiplier) {}

    void OnCreate() override;
    void Update() override;
    void OnDisable() override;

    virtual void RegisterInput(int pointerId);
    virtual void DeregisterInput(int pointerId) { std::erase(_registeredInputs, pointerId); }
    /// This frame's part of the movement that dies down after a release.
    Vector3 Glide();

    Ref<Transform> _target;
    bool _interactable = true;
    float _multiplier;
    float _smoothing = 1;

    std::vector<int> _registeredInputs;
    Ref<Camera> _referenceCamera;
    Vector3 _deltaVelocity;
};

}  // namespace kestu::ar
