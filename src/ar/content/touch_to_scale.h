#pragma once

#include "ar/content/touch_gesture.h"

namespace kestu::ar {

/// Scales its target between two fingers, at a rate that grows with their distance from where they began.
class TouchToScale final : public TouchGesture {
public:
    static void Describe(Description<TouchToScale>& type);

    TouchToScale() : TouchGesture(0.5f) {}

    void ResetScale() { _target->SetLocalScale(_baseScale); }
    void SetBaseScale(float x, float y, float z) { _baseScale = {x, y, z}; }
    /// As far from the camera as the target is.
    Vector3 GetInputWorldPosition(int pointerId) const;

private:
    void OnCreate() override;
    void LateUpdate() override;

    void Pinch();
    void ScaleBy(Vector3 delta) const;

    float _minimumScale = 0.5f;
    float _maximumScale = 2;

    Vector3 _baseScale{1};
    float _initialGestureDistance = 0;
};

}  // namespace kestu::ar
