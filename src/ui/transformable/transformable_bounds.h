#pragma once

#include "engine/scene/rect_transform.h"

namespace kestu::ui {

/// The rectangle that transformables stay in, usually their parent. Strict bounds hold the whole of one, however it is
/// turned; loose bounds hold only its position.
class TransformableBounds final : public Component {
public:
    static void Describe(Description<TransformableBounds>& type);

    bool IsStrict() const { return _isStrict; }

    /// Shrinks and moves the target until it lies inside.
    void EncapsulateTransform(RectTransform& target, float scaleFactor) const;
    Vector2 EncapsulatePoint(Vector2 position, float scaleFactor) const;
    /// Takes off the target's size whatever `targetRect` is larger than the bounds by.
    void FitSize(RectTransform& target, const Rect& targetRect) const;

    bool IsContainedWorld(const RectTransform& target) const;
    /// These two go by local positions, as for a sibling of the bounds.
    bool IsContained(const Rect& rect, Vector2 pivot) const;
    bool IsContained(const RectTransform& target) const;

    /// How much larger b is than a, in per cent; 0 if a is.
    static float GetPercent(float a, float b) { return a == 0 ? 0 : (b - a) * 100 / a; }

private:
    bool Holds(Vector2 point) const;
    Rect Scaled(float scaleFactor) const;
    float TurnTo(const RectTransform& target) const;

    bool _isStrict = false;
};

}  // namespace kestu::ui
