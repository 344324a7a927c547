#pragma once

#include "engine/base/enum.h"
#include "ui/selection/selectable_element.h"
#include "ui/transformable/transformable_bounds.h"
#include "ui/transformable/transformable_scaler.h"

namespace kestu::ui {

enum class Transformations { None = 0, Position = 1, Scale = 2, Rotation = 4 };
void EnableFlags(Transformations);

enum class PinchDirection { Vertical, Horizontal, Diagonal };
enum class TransformableHandlePosition { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

struct TransformableLayoutConstraints {
    static void Describe(Description<TransformableLayoutConstraints>& type);

    /// (0, 0) is no limit.
    Vector2 minSize, maxSize;
    /// A pinch keeps the proportions that it began with.
    bool preserveAspectRatio = false;
};

/// A rectangle that the user drags with one pointer, and pinches and twists with two, while it is selected. Pressing it
/// selects it, and its drags do not reach a scroll view around it.
class Transformable final : public SelectableElement, public DragHandler {
public:
    static void Describe(Description<Transformable>& type);

    Event<> OnLongPress;

    TransformableLayoutConstraints& Constraints() { return _constraints; }
    void SetConstraints(const TransformableLayoutConstraints& constraints) { _constraints = constraints; }
    /// The largest size, which is infinite if there is no limit.
    Vector2 GetMaxConstraints() const;
    /// Likewise, but no larger than strict bounds.
    Vector2 GetMaxDeltaSize() const;
    bool IsTransformationValid(const Rect& targetRect) const;

    /// Brings it back inside its bounds.
    void Encapsulate();
    /// Moves the sides that a handle at `handle` stands for by `movement`, in its parent's units, from the size and
    /// place that it had when the handle was grabbed. The opposite sides stay put; its limits and strict bounds stop
    /// it.
    void Stretch(TransformableHandlePosition handle, Vector2 startSize, Vector3 startPosition, Vector2 movement);

    void RegisterInput(int pointerId);
    void DeregisterInput(int pointerId) { std::erase(_registeredInputs, pointerId); }
    bool IsInputRegistered(int pointerId) const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    /// How things stood when two pointers began to move.
    struct Gesture {
        Vector2 Span;  // From the first pointer to the second.
        Quaternion Rotation;
        Vector2 Size;
        PinchDirection Direction;
    };

    void OnCreate() override;
    void LateUpdate() override;
    void StepOnePointer();
    void StepTwoPointers();
    void AdvanceLongPress();
    bool HasStrictBounds() const { return _transformableBounds && _transformableBounds->IsStrict(); }
    PinchDirection DirectionOf(Vector2 span) const;
    // From how the gesture began.
    Quaternion TwistedRotation(const Gesture& start, Vector2 span) const;
    Vector2 PinchedSize(const Gesture& start, Vector2 span) const;
    Vector2 ApplyConstraints(const Gesture& gesture, Vector2 target) const;

    Transformations _transformations = Transformations::Position | Transformations::Scale | Transformations::Rotation;
    float _inputSensitivity = 10;  // The square of the pixels that pointers must move in one frame to start anything.
    float _longPressThreshold = 2;
    Ref<TransformableBounds> _transformableBounds;  // These two are the nearest above it, unless the data names others.
    Ref<TransformableScaler> _transformableScaler;
    TransformableLayoutConstraints _constraints;

    std::vector<int> _registeredInputs;
    std::optional<Vector2> _dragOffset;  // Set while it is dragged.
    std::optional<Gesture> _gesture;
    float _longPressTimer = 0;
};

/// A corner or edge mark, which is selected for as long as it is pressed. Dragging it resizes its transformable, if it
/// has one.
class TransformableHandle final : public SelectableElement, public DragHandler {
public:
    static void Describe(Description<TransformableHandle>& type);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& /*event*/) override {}
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& /*event*/) override { _grabbed.reset(); }

    /// For a mark that follows whatever is selected.
    void SetTransformable(Ref<Transformable> transformable);

private:
    /// In the transformable's parent.
    std::optional<Vector2> PointerPlace(Vector2 pixel) const;

    struct Grab {
        Vector2 Size;
        Vector3 Position;
        Vector2 Pointer;
    };

    TransformableHandlePosition _handlePosition = TransformableHandlePosition::TopLeft;
    Ref<Transformable> _transformable;
    std::optional<Grab> _grabbed;
};

}  // namespace kestu::ui
