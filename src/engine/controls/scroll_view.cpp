/*
 * Moves a content rectangle within its parent by dragging, wheel and fling. Drag events move the
 * content at once, while LateUpdate derives a velocity from them, and after the release lets the
 * content coast or spring back. Each of these asks Overshoot how far a move would go beyond an
 * end, and then moves the content through Shift. Changes are reported last, whoever made them.
 */
#include "engine/controls/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/canvas/canvas.h"
#include "engine/data/description.h"

namespace kestu::inline engine {
namespace {

constexpr float kUnitsPerNotch = 64;
constexpr float kFlingSpeed = 50;  // Anything slower is neither started nor worth a tap to stop.
constexpr float kRestSpeed = 10;
constexpr float kFriction = 2.5f;     // Speed falls by a factor of e this many times a second.
constexpr float kSpeedTracking = 30;  // Likewise the weight of a drag's earlier movement.
constexpr float kSpringSeconds = 0.1f;
constexpr float kNegligible = 0.05f;

/// How far past its end the content goes for a pull: half as far at first, and never as far as `limit`.
float Stretch(float pull, float limit) {
    return limit * pull / (2 * limit + std::abs(pull));
}

// Undoes Stretch: with a limit of 100, a pull of 100 shows as 33.3, and 33.3 gives 100 again. The
// stretch must be less than the limit, where the divisor reaches zero.
float PullFor(float stretch, float limit) {
    return 2 * limit * stretch / (limit - std::abs(stretch));
}

}  // namespace

void ScrollView::Describe(Description<ScrollView>& type) {
    type.Name("ScrollView");
    type.Field("content", &ScrollView::_content);
    type.Field("horizontal", &ScrollView::ScrollsHorizontally);
    type.Field("vertical", &ScrollView::ScrollsVertically);
    type.Field("ends", &ScrollView::Ends);
    type.Field("inertia", &ScrollView::Inertia);
    type.Field("onValueChanged", &ScrollView::OnValueChanged);
}

RectTransform& ScrollView::Viewport() const {
    return Ref<SceneObject>(Content().Owner().Parent())->GetRect();
}

/// In the viewport's space.
Rect ScrollView::ContentBounds() const {
    const Rect own = Content().LocalRect();
    const Vector2 scale = Content().LocalScale();
    return {Vector2(Content().LocalPosition()) + own.Min * scale, own.Size * scale};
}

Vector2 ScrollView::NormalizedPosition() const {
    const Rect content = ContentBounds(), view = Viewport().LocalRect();
    const Vector2 hidden = content.Size - view.Size;
    // On an axis where the content fits, the quotient may be a division by zero, and is passed
    // over for the fixed 0 or 1.
    return glm::mix(Vector2(0, 1), (view.Min - content.Min) / hidden, glm::greaterThan(hidden, Vector2(kNegligible)));
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    const Rect content = ContentBounds(), view = Viewport().LocalRect();
    const Vector2 hidden = content.Size - view.Size;
    const Vector2 distance = view.Min - position * hidden - content.Min;
    for (const Axis axis : {Horizontal, Vertical}) {
        // With 300 hidden, a position of 0.25 puts the content's start 75 before the viewport's.
        // Content that fits goes to its resting place instead.
        if (MovesAlong(axis)) Shift(axis, hidden[axis] > 0 ? distance[axis] : -Overshoot(axis));
    }
    StopMovement();
}

// With a view of 200 and content of 500, the start may lie from -300 to 0: at 40 the result is 40,
// at -320 it is -20. A caller that takes the result off its shift lands exactly on the end.
float ScrollView::Overshoot(Axis axis, float shift) const {
    if (Ends == ScrollEnds::Unrestricted) return 0;
    const Rect content = ContentBounds(), view = Viewport().LocalRect();
    const float start = content.Min[axis] + shift - view.Min[axis];
    const float spare = view.Size[axis] - content.Size[axis];
    // Content that fits has one place to be, which its pivot chooses.
    return start - (spare >= 0 ? spare * Content().Pivot()[axis] : std::clamp(start, spare, 0.f));
}

void ScrollView::Shift(Axis axis, float distance) {
    Vector2 position = Content().AnchoredPosition();
    position[axis] += distance;
    Content().SetAnchoredPosition(position);
}

bool ScrollView::InterceptPress(const PointerEvent& /*event*/) {
    if (!_content || _drag) return _drag.has_value();
    // Judged before StopMovement clears the velocity. Content on its way back from beyond an end
    // does not count as flung.
    bool wasFlung = false;
    for (const Axis axis : {Horizontal, Vertical})
        wasFlung |= MovesAlong(axis) && std::abs(_velocity[axis]) > kFlingSpeed && Overshoot(axis) == 0;
    StopMovement();
    return wasFlung;
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    // Begins at the press, so the first OnDrag makes up for the distance covered before the drag
    // was recognised. Other pointers are ignored until this one ends.
    if (!_drag) _drag = Drag{.PointerId = event.PointerId, .Pixel = event.PressPosition};
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!_content || !_drag || _drag->PointerId != event.PointerId) return;
    // Both points are converted with the viewport as it is now, so that its own movement is not
    // taken for the pointer's.
    const auto from = ScreenToLocal(Viewport(), std::exchange(_drag->Pixel, event.Position));
    const auto to = ScreenToLocal(Viewport(), event.Position);
    for (const Axis axis : {Horizontal, Vertical}) {
        if (!from || !to || !MovesAlong(axis)) continue;
        _drag->MovedThisFrame[axis] = (*to - *from)[axis];
        Pull(axis, _drag->MovedThisFrame[axis]);
    }
}

void ScrollView::Pull(Axis axis, float distance) {
    if (Ends != ScrollEnds::Elastic) return Shift(axis, distance - Overshoot(axis, distance));

    // Goes by where the content would be without resistance, so that pulling out and back ends where it began.
    const float before = Overshoot(axis);
    // Code or a resize can leave the content further out than half the viewport. The limit is kept
    // above that, as PullFor requires.
    const float limit = std::max({Viewport().Size()[axis] / 2, std::abs(before) * 1.01f, 1.f});
    const float unresisted = distance - before + PullFor(before, limit);
    const float pull = Overshoot(axis, unresisted);
    // With a limit of 100, dragging 100 out from the end moves the content 33.3. Dragging 100 back
    // makes unresisted -33.3 and the pull 0, which returns it to the end.
    Shift(axis, unresisted - pull + Stretch(pull, limit));
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (!_drag || _drag->PointerId != event.PointerId) return;
    _drag.reset();
    if (event.Cancelled || !Inertia || glm::length(_velocity) < kFlingSpeed) StopMovement();
}

void ScrollView::OnWheel(Vector2 notches) {
    if (!_content) return;
    // Most mice have only the one wheel.
    if (!ScrollsVertically && notches.x == 0) notches = {-notches.y, 0};
    StopMovement();
    for (const Axis axis : {Horizontal, Vertical}) {
        const float distance = -notches[axis] * kUnitsPerNotch;
        // The wheel stops at the end even where a drag could stretch beyond it.
        if (MovesAlong(axis)) Shift(axis, distance - Overshoot(axis, distance));
    }
}

void ScrollView::LateUpdate() {
    if (!_content) return;
    const float seconds = Clock::Current().DeltaTime(Timeline::Unscaled);
    if (_drag && seconds > 0) {
        // A pointer held still counts as zero movement, so the velocity fades: about 5% is left
        // after a tenth of a second, too little for most flings.
        const Vector2 latest = std::exchange(_drag->MovedThisFrame, {}) / seconds;
        _velocity = glm::mix(latest, _velocity, std::exp(-kSpeedTracking * seconds));
    } else if (seconds > 0) {
        for (const Axis axis : {Horizontal, Vertical}) Coast(axis, seconds);
    }
    ReportChange();
}

void ScrollView::Coast(Axis axis, float seconds) {
    float& speed = _velocity[axis];
    const bool outside = MovesAlong(axis) && std::abs(Overshoot(axis)) > kNegligible;
    if (outside && Ends == ScrollEnds::Elastic) return SpringBack(axis, seconds);
    if (!MovesAlong(axis) || std::abs(speed) < kRestSpeed) speed = 0;
    // Clamped content can be outside without any speed, for example after a resize. It goes on
    // from here, to be put back in one step below.
    if (speed == 0 && !outside) return;

    const float decay = std::exp(-kFriction * seconds);
    // The integral of the decaying speed, which makes the distance independent of the frame rate.
    // A fling at 1000 units a second covers just under 400.
    float distance = speed * (1 - decay) / kFriction;
    speed *= decay;
    const float beyond = Overshoot(axis, distance);
    if (beyond != 0 && Ends == ScrollEnds::Clamped) {
        distance -= beyond;
        speed = 0;
    }
    Shift(axis, distance);
}

void ScrollView::SpringBack(Axis axis, float seconds) {
    const float before = Overshoot(axis);
    Vector3 velocity(_velocity[axis], 0, 0);
    // The overshoot itself is damped towards zero, starting from the fling's velocity, so that
    // passing the end causes no jolt.
    const float after = SmoothDamp({before, 0, 0}, {}, velocity, kSpringSeconds, 1e9f, seconds).x;
    const bool arrived = std::abs(after) <= kNegligible;
    _velocity[axis] = arrived ? 0 : velocity.x;
    Shift(axis, (arrived ? 0 : after) - before);
}

void ScrollView::ReportChange() {
    const Rect content = ContentBounds(), view = Viewport().LocalRect();
    if (content == _reportedContent && view == _reportedViewport) return;
    // Stored before the event, so that content moved by a handler is reported in the next update.
    _reportedContent = content;
    _reportedViewport = view;
    OnValueChanged.Raise(NormalizedPosition());
}

void ScrollView::OnDisable() {
    _drag.reset();
    StopMovement();
}

}  // namespace kestu::inline engine
