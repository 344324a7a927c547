#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace kestu::ui {

/// Turns screen pixels into the units of the transformables below it.
class TransformableScaler final : public Component {
public:
    static void Describe(Description<TransformableScaler>& type);

    /// How much they are scaled on top of their canvas.
    float ScaleFactor() const { return _localScaleFactor; }
    void SetScale(float value) { _localScaleFactor = value; }

    Vector2 GetScaledVector(Vector2 vector) const;

private:
    float _localScaleFactor = 1;
};

}  // namespace kestu::ui
