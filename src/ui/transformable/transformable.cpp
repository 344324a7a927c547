/*
 * Turns pointers into moves, pinches, twists and long presses of a rectangle, and the drags of a
 * handle into resizing. Pointer events select the element and keep its list of registered ids;
 * LateUpdate then reads that list once a frame and picks the step for one pointer or for two. Both
 * steps, like Stretch, measure from a state stored when the movement began instead of adding up
 * frame by frame, so snapping and limits leave no drift. New sizes go through ApplyConstraints,
 * after which strict bounds may undo, shorten or correct the change.
 */
#include "ui/transformable/transformable.h"

#include <cmath>
#include <limits>

#include "core/utilities/ui_extension.h"
#include "core/utilities/utilities.h"
#include "engine/canvas/canvas.h"
#include "engine/data/description.h"
#include "engine/input/input.h"

namespace kestu::ui {
namespace {

using core::UIExtension::Snap;
using core::Utilities::RotateByDegrees;

constexpr float kTwistStepDegrees = 3;

// Compared with thresholds that are squared themselves, which spares the root.
float SquaredLength(Vector2 vector) {
    return glm::dot(vector, vector);
}

bool IsUnset(Vector2 size) {
    // A length under 0.00001 counts as zero, so rounding errors do not turn into a limit.
    return SquaredLength(size) < 1e-10f;
}

float AngleOf(Vector2 vector) {
    // Counted from the x axis towards the y axis: (0, 5) gives 90 and (0, -5) gives -90.
    return glm::degrees(std::atan2(vector.y, vector.x));
}

/// Which way each axis grows as the handle moves out: -1, 0 for an axis that it leaves alone, or 1.
Vector2 SidesOf(TransformableHandlePosition handle) {
    using enum TransformableHandlePosition;
    switch (handle) {
        case TopLeft: return {-1, 1};
        case Top: return {0, 1};
        case TopRight: return {1, 1};
        case Right: return {1, 0};
        case BottomRight: return {1, -1};
        case Bottom: return {0, -1};
        case BottomLeft: return {-1, -1};
        case Left: return {-1, 0};
    }
    // Reached for a value outside the enumeration; zero sides leave both axes alone.
    return {};
}

/// At rest in the corner, if it is no longer there.
Pointer PointerOf(int id) {
    return Input::Current().FindPointer(id).value_or(Pointer{});
}

}  // namespace

void TransformableLayoutConstraints::Describe(Description<TransformableLayoutConstraints>& type) {
    type.Name("TransformableLayoutConstraints");
    type.Field("minSize", &TransformableLayoutConstraints::minSize);
    type.Field("maxSize", &TransformableLayoutConstraints::maxSize);
    type.Field("preserveAspectRatio", &TransformableLayoutConstraints::preserveAspectRatio);
}

// The running state (registered pointers, drag offset, gesture and timer) is left out.
void Transformable::Describe(Description<Transformable>& type) {
    type.Name("Transformable").Extends<SelectableElement>();
    type.Field("transformations", &Transformable::_transformations);
    type.Field("inputSensitivity", &Transformable::_inputSensitivity);
    type.Field("longPressThreshold", &Transformable::_longPressThreshold);
    type.Field("transformableBounds", &Transformable::_transformableBounds);
    type.Field("transformableScaler", &Transformable::_transformableScaler);
    type.Field("constraints", &Transformable::_constraints);
    type.Field("onLongPress", &Transformable::OnLongPress);
    type.Operation("Encapsulate", &Transformable::Encapsulate);
}

void Transformable::OnCreate() {
    // Either reference may still be null after this, so code that uses them has to check.
    if (!_transformableBounds) _transformableBounds = Owner().GetComponentInParent<TransformableBounds>();
    if (!_transformableScaler) _transformableScaler = Owner().GetComponentInParent<TransformableScaler>();
}

void Transformable::OnPointerDown(const PointerEvent& event) {
    if (!IsInteractable()) return;
    // A second finger that strays onto it belongs to a gesture on something else.
    if (Input::Current().TouchCount() < 2 || IsSelected()) {
        // Needed as well as the registration, because LateUpdate counts no pointers while the
        // element is not selected.
        SetIsSelected(true);
        RegisterInput(event.PointerId);
    }
    SelectableElement::OnPointerDown(event);
}

void Transformable::OnPointerUp(const PointerEvent& event) {
    // Done whether or not the element is still interactable, so a pointer registered earlier does
    // not linger. An id that was never registered changes nothing.
    DeregisterInput(event.PointerId);
    SelectableElement::OnPointerUp(event);
}

void Transformable::RegisterInput(int pointerId) {
    // A duplicate would count as a second pointer and turn a drag into a pinch of one finger with
    // itself.
    if (std::ranges::count(_registeredInputs, pointerId) > 0) return;
    _registeredInputs.push_back(pointerId);
    _longPressTimer = 0;
}

// A negative id needs no more than its registration; any other must also belong to a pointer that
// the input still knows.
bool Transformable::IsInputRegistered(int pointerId) const {
    return std::ranges::count(_registeredInputs, pointerId) > 0 &&
           (pointerId < 0 || Input::Current().FindPointer(pointerId));
}

void Transformable::LateUpdate() {
    SelectableElement::LateUpdate();
    // Losing the selection acts like lifting the fingers: both stored states are dropped below,
    // though the ids stay registered.
    const std::size_t pointers = IsSelected() ? _registeredInputs.size() : 0;
    // Dropped before the steps run, so when a pinch ends with one finger still down, the offset is
    // measured afresh and the element does not jump to that finger.
    if (pointers != 1) _dragOffset.reset();
    if (pointers < 2) _gesture.reset();
    if (pointers == 1) StepOnePointer();
    // With three or more pointers, the two that were registered first count.
    if (pointers >= 2) StepTwoPointers();
}

void Transformable::StepOnePointer() {
    const Pointer pointer = PointerOf(_registeredInputs.front());
    const Vector2 position =
        _transformableScaler ? _transformableScaler->GetScaledVector(pointer.Position) : pointer.Position;
    const float parentAngle = Owner().Parent() ? Owner().Parent()->GetTransform().EulerAngles().z : 0;

    if (!_dragOffset) {
        // Pixels of one frame, squared: with a sensitivity of 10, a move of (3, 1) is still a rest
        // and adds to the long press, while (3, 2) gives 13 and starts the drag.
        if (SquaredLength(pointer.Delta) <= _inputSensitivity) return AdvanceLongPress();
        // Kept in unrotated axes. With an unrotated parent, a pointer at 120 on an element at 100
        // stores 20; at 150 it then asks for 130. It is stored even if moving is not allowed,
        // since a pointer that has moved no longer counts towards a long press.
        _dragOffset = position - RotateByDegrees(GetRect().LocalPosition(), parentAngle);
    } else if (HasFlag(_transformations, Transformations::Position)) {
        // Snapped before it is turned back into the parent's axes, so the grid is that of the
        // pointer, not of a rotated parent.
        GetRect().SetLocalPosition({RotateByDegrees(Snap(position - *_dragOffset), -parentAngle), 0});
        Encapsulate();
    }
}

void Transformable::AdvanceLongPress() {
    _longPressTimer += Clock::Current().DeltaTime();
    if (_longPressTimer < _longPressThreshold) return;
    _longPressTimer = 0;
    // Without this, a finger that stays down would raise the event again after another threshold.
    // Cleared before the event, so whatever a listener registers is kept.
    _registeredInputs.clear();
    OnLongPress.Raise();
}

void Transformable::StepTwoPointers() {
    const Pointer first = PointerOf(_registeredInputs[0]), second = PointerOf(_registeredInputs[1]);
    const Vector2 span = second.Position - first.Position;
    RectTransform& rect = GetRect();
    // Serves twice: as the start of a new gesture, and later as the state to return to if this
    // frame's change does not fit.
    const Gesture now{span, rect.LocalRotation(), rect.Size(), DirectionOf(span)};

    if (!_gesture) {
        // The movement of both fingers counts together: (2, 1) and (2, 2) give 5 + 8 = 13, which
        // passes 10 though neither does alone. This frame just stores the start; changes begin
        // with the next.
        if (SquaredLength(first.Delta) + SquaredLength(second.Delta) > _inputSensitivity) _gesture = now;
        return;
    }
    if (!HasFlag(_transformations, Transformations::Scale | Transformations::Rotation)) return;

    const Gesture& start = *_gesture;
    const Vector2 size = HasFlag(_transformations, Transformations::Scale) ? PinchedSize(start, span) : now.Size;
    // Runs even if scaling is not allowed, in which case the present size is held to the limits.
    rect.SetSize(ApplyConstraints(start, size));
    if (HasFlag(_transformations, Transformations::Rotation)) rect.SetLocalRotation(TwistedRotation(start, span));
    // Tested after both changes, as turning alone can push a corner out. Size and rotation go back
    // together to what they were before this frame, not to the start of the gesture, so the last
    // state that fitted remains.
    if (HasStrictBounds() && !_transformableBounds->IsContainedWorld(rect)) {
        rect.SetSize(now.Size);
        rect.SetLocalRotation(now.Rotation);
    }
}

PinchDirection Transformable::DirectionOf(Vector2 span) const {
    // The span is compared along the element's own axes, and an axis counts if it holds more than
    // 0.3 of the length. For an unrotated element, (100, 20) has a threshold of about 30.6 and is
    // horizontal, while (60, 80) has 30 and is diagonal. A zero span ends up vertical.
    const float threshold = 0.3f * glm::length(span);
    const Vector2 along = glm::abs(RotateByDegrees(span, -GetRect().EulerAngles().z));
    if (along.x <= threshold) return PinchDirection::Vertical;
    return along.y > threshold ? PinchDirection::Diagonal : PinchDirection::Horizontal;
}

Quaternion Transformable::TwistedRotation(const Gesture& start, Vector2 span) const {
    const Quaternion twist = AngleAxis(DeltaAngle(AngleOf(start.Span), AngleOf(span)), kForward);
    // The total turn since the start is snapped, not that of one frame, so a twist slower than one
    // step per frame still adds up.
    return FromEuler(Snap(ToEuler(start.Rotation * twist), kTwistStepDegrees));
}

Vector2 Transformable::PinchedSize(const Gesture& start, Vector2 span) const {
    // Both axes get the change in distance: fingers that go from 100 to 140 apart add 40 to each,
    // and closing fingers give a negative growth. The direction found at the start then cancels
    // one axis, unless the proportions are kept, where ApplyConstraints derives the shorter side
    // itself.
    Vector2 growth(glm::length(span) - glm::length(start.Span));
    if (!_constraints.preserveAspectRatio) {
        if (start.Direction == PinchDirection::Vertical) growth.x = 0;
        if (start.Direction == PinchDirection::Horizontal) growth.y = 0;
    }
    return Snap(start.Size + growth);
}

Vector2 Transformable::ApplyConstraints(const Gesture& gesture, Vector2 target) const {
    // The minimum is applied last, so it wins over a smaller maximum.
    const Vector2 limited = glm::max(glm::min(target, GetMaxConstraints()), _constraints.minSize);
    const Vector2 start = gesture.Size;
    const Axis longer = start.y > start.x ? Vertical : Horizontal;
    // A start without extent has no proportions to keep, and would divide by zero below.
    if (!_constraints.preserveAspectRatio || start[longer] <= 0) return limited;
    // The side that was longer at the start leads: a start of (200, 100) with a limited size of
    // (300, 120) gives (1, 0.5) * 300 = (300, 150), and the 120 is not used.
    return start / start[longer] * limited[longer];
}

void Transformable::Encapsulate() {
    if (!_transformableBounds) return;
    RectTransform& rect = GetRect();
    const float scale = _transformableScaler ? _transformableScaler->ScaleFactor() : 1;
    if (!HasStrictBounds())
        return rect.SetLocalPosition({_transformableBounds->EncapsulatePoint(rect.LocalPosition(), scale), 0});

    _transformableBounds->EncapsulateTransform(rect, scale);
    // Fitting may have shrunk it below the minimum, which takes precedence over the bounds and
    // replaces the size on both axes.
    if (glm::any(glm::lessThan(rect.Size(), _constraints.minSize))) rect.SetSize(_constraints.minSize);
}

void Transformable::Stretch(TransformableHandlePosition handle, Vector2 startSize, Vector3 startPosition,
                            Vector2 movement) {
    RectTransform& rect = GetRect();
    const float angle = rect.LocalEulerAngles().z;
    const Vector2 sides = SidesOf(handle);
    const Vector2 pivot = rect.Pivot();

    // Applies a share of the movement to the rectangle itself, because the containment test below
    // measures the real one. Each call starts from the grabbed size and place, so calls do not
    // build on one another.
    const auto stretched = [&](float share) {
        // The movement is turned into the element's own axes, and the sign of the side makes
        // outward positive: the left handle moved by -10 gives -1 * -10 = 10 more width.
        Vector2 target = startSize + sides * RotateByDegrees(movement * share, -angle);
        if (_constraints.preserveAspectRatio && startSize.x > 0 && startSize.y > 0) {
            // The side that moves most leads, and an edge's own side always does.
            const Vector2 change = target / startSize;
            // Compared as ratios: (200, 100) pulled at the top right by (20, 30) gives 1.1 and
            // 1.3, so the height leads and the result is (260, 130).
            const bool widthLeads = sides.y == 0 || (sides.x != 0 && std::abs(change.x - 1) >= std::abs(change.y - 1));
            target = startSize * (widthLeads ? change.x : change.y);
        }
        const Vector2 size = ApplyConstraints({.Size = startSize}, Snap(target));
        // Taken after snapping and limits, so the shift matches the real change. With a pivot of
        // 0.5 and 20 more width, the right handle shifts the element by 10 and the left one by
        // -10.
        const Vector2 growth = size - startSize;
        // The opposite side keeps its place; an axis that the handle leaves alone grows about the middle.
        const Vector2 shift = glm::mix(growth * (pivot - 0.5f),
                                       growth * glm::mix(pivot, pivot - 1.f, (1.f - sides) / 2.f), glm::abs(sides));
        rect.SetSize(size);
        rect.SetLocalPosition(startPosition + Vector3(RotateByDegrees(shift, angle), 0));
    };

    stretched(1);
    if (!_transformableBounds) return;
    if (!HasStrictBounds()) return Encapsulate();
    if (_transformableBounds->IsContainedWorld(rect)) return;
    // As far as it goes inside.
    float inside = 0, outside = 1;
    // Halves the interval between a share that fits and one that does not, down to 1/4096 of the
    // movement. It takes for granted that the grabbed state, share 0, fits.
    for (int step = 0; step < 12; ++step) {
        const float share = (inside + outside) / 2;
        stretched(share);
        (_transformableBounds->IsContainedWorld(rect) ? inside : outside) = share;
    }
    // The last share tried may have been outside, so the best one that fitted is applied again.
    stretched(inside);
}

Vector2 Transformable::GetMaxConstraints() const {
    // Infinity lets glm::min leave the target as it is. Both sides must be about zero for that: a
    // maximum of (0, 50) limits the width to 0.
    return IsUnset(_constraints.maxSize) ? Vector2(std::numeric_limits<float>::infinity()) : _constraints.maxSize;
}

Vector2 Transformable::GetMaxDeltaSize() const {
    return HasStrictBounds() ? glm::min(GetMaxConstraints(), _transformableBounds->GetRect().Size())
                             : GetMaxConstraints();
}

bool Transformable::IsTransformationValid(const Rect& targetRect) const {
    // Without strict bounds, any rectangle passes.
    return !HasStrictBounds() || _transformableBounds->IsContained(targetRect, GetRect().LocalPosition());
}

void TransformableHandle::Describe(Description<TransformableHandle>& type) {
    type.Name("TransformableHandle").Extends<SelectableElement>();
    type.Field("handlePosition", &TransformableHandle::_handlePosition);
    type.Field("transformable", &TransformableHandle::_transformable);
}

void TransformableHandle::OnPointerDown(const PointerEvent& event) {
    SetIsSelected(true);
    SelectableElement::OnPointerDown(event);
}

void TransformableHandle::OnPointerUp(const PointerEvent& event) {
    SetIsSelected(false);
    SelectableElement::OnPointerUp(event);
}

void TransformableHandle::SetTransformable(Ref<Transformable> transformable) {
    // The grabbed size and place belong to the old transformable. Setting the same one again
    // leaves a running drag alone; after a change, OnDrag does nothing until another drag begins.
    if (transformable != _transformable) _grabbed.reset();
    _transformable = std::move(transformable);
}

// Measured in the parent because the transformable itself moves while it is stretched. Empty
// without a transformable or a parent, or if the pixel cannot be converted.
std::optional<Vector2> TransformableHandle::PointerPlace(Vector2 pixel) const {
    const SceneObject* parent = _transformable ? _transformable->Owner().Parent() : nullptr;
    return parent ? ScreenToLocal(parent->GetRect(), pixel) : std::nullopt;
}

void TransformableHandle::OnBeginDrag(const PointerEvent& event) {
    // The place of the press, not the current one, so movement made before the drag was recognised
    // counts too.
    if (const auto place = PointerPlace(event.PressPosition)) {
        const RectTransform& rect = _transformable->GetRect();
        _grabbed = {rect.Size(), rect.LocalPosition(), *place};
    }
}

void TransformableHandle::OnDrag(const PointerEvent& event) {
    const auto place = _grabbed ? PointerPlace(event.Position) : std::nullopt;
    if (place && _transformable) {
        // The whole movement since the grab, as Stretch expects, not that since the last event.
        _transformable->Stretch(_handlePosition, _grabbed->Size, _grabbed->Position, *place - _grabbed->Pointer);
    }
}

}  // namespace kestu::ui
