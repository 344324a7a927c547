#pragma once

#include <optional>

#include "engine/base/event.h"
#include "engine/pointer/handlers.h"
#include "engine/scene/rect_transform.h"

namespace kestu::inline engine {

/// What happens when the content is moved past its end.
enum class ScrollEnds { Elastic, Clamped, Unrestricted };

/// Moves its content within the content's parent, the viewport, which usually has a `Mask`, and a graphic for pointers
/// to land on. Code may move or resize the content at any time: a drag or a fling carries on from there. A subclass
/// that overrides one of its steps or events calls it too.
class ScrollView : public Component, public DragHandler, public WheelHandler {
public:
    static void Describe(Description<ScrollView>& type);

    /// With the normalised position, in the late update after the content has moved or either size has changed.
    Event<Vector2> OnValueChanged;

    bool ScrollsHorizontally = false;
    bool ScrollsVertically = true;
    ScrollEnds Ends = ScrollEnds::Elastic;
    bool Inertia = true;

    /// Both throw `MissingReference` while there is no content.
    RectTransform& Content() const { return *_content; }
    RectTransform& Viewport() const;
    void SetContent(Ref<RectTransform> content) { _content = std::move(content); }

    /// 0 shows the left or bottom end and 1 the right or top. Content that fits counts as showing its top left.
    Vector2 NormalizedPosition() const;
    /// Along the axes that it scrolls on.
    void SetNormalizedPosition(Vector2 position);
    /// Of the content, in units a second.
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {}; }

    bool MovesAlong(Axis axis) const override { return axis == Horizontal ? ScrollsHorizontally : ScrollsVertically; }
    bool InterceptPress(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(Vector2 notches) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Drag {
        int PointerId;
        Vector2 Pixel;
        Vector2 MovedThisFrame;
    };

    Rect ContentBounds() const;
    /// How far the content would be beyond its end if it were moved by `shift`.
    float Overshoot(Axis axis, float shift = 0) const;
    void Shift(Axis axis, float distance);
    void Pull(Axis axis, float distance);
    void Coast(Axis axis, float seconds);
    void SpringBack(Axis axis, float seconds);
    void ReportChange();

    Ref<RectTransform> _content;
    Vector2 _velocity;
    std::optional<Drag> _drag;
    Rect _reportedContent, _reportedViewport;
};

}  // namespace kestu::inline engine
