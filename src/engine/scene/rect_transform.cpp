/*
 * Lays out UI rectangles: place and size follow from anchors, pivot, anchored position and size
 * delta, measured against the parent's rectangle. Most setters store their input and end in
 * Recompute, which derives the local position and _size, then passes a changed rectangle on to
 * child rectangles and running components. SetLocalPosition goes the other way and works the
 * anchored position out of a given place. Described fields use the same setters, so described
 * values follow the same path.
 */
#include "engine/scene/rect_transform.h"

#include "engine/base/log.h"
#include "engine/data/description.h"

namespace kestu::inline engine {
namespace {

Rect AnchorsOf(Anchor anchor) {
    switch (anchor) {
        case Anchor::Fill: return {{0, 0}, {1, 1}};
        case Anchor::FillWidth: return {{0, 0.5f}, {1, 0}};
        case Anchor::FillHeight: return {{0.5f, 0}, {0, 1}};
        case Anchor::FillLeft: return {{0, 0}, {0, 1}};
        case Anchor::FillRight: return {{1, 0}, {0, 1}};
        case Anchor::FillBottom: return {{0, 0}, {1, 0}};
        case Anchor::FillTop: return {{0, 1}, {1, 0}};
        // The nine points count row by row from the bottom left, so Right, which is 5, gives (2,
        // 1) * 0.5 = (1, 0.5), with no extent.
        default: return {Vector2(static_cast<int>(anchor) % 3, static_cast<int>(anchor) / 3) * 0.5f, {0, 0}};
    }
}

}  // namespace

void RectTransform::Describe(Description<RectTransform>& type) {
    type.Name("RectTransform", Access::Content).Extends<Transform>();
    type.Field("anchor", &RectTransform::SetAnchor);
    type.Field("anchorMin", [](RectTransform& rect, Vector2 min) { rect.SetAnchors(min, rect._anchorMax); });
    type.Field("anchorMax", [](RectTransform& rect, Vector2 max) { rect.SetAnchors(rect._anchorMin, max); });
    type.Field("pivot", &RectTransform::SetPivot);
    type.Field("position", [](RectTransform& rect, Vector3 position) {
        // Sets z; it must come first, because it also overwrites the anchored position that the
        // next line sets.
        rect.SetLocalPosition({0, 0, position.z});
        rect.SetAnchoredPosition(position);
    });
    type.Field("size", [](RectTransform& rect, Vector2 size) {
        // On filling anchors the size would add to the parent's: 100 in a parent 800 wide would
        // give 900.
        if (Rect::FromCorners(rect._anchorMin, rect._anchorMax) == AnchorsOf(Anchor::Fill))
            rect.SetAnchor(Anchor::Center);
        rect.SetSizeDelta(size);
    });
    type.Field("inset", [](RectTransform& rect, Insets inset) {
        // Only along the axes that it stretches on, so that "inset: 16" does not turn a bar inside out.
        const auto stretches = glm::notEqual(rect._anchorMin, rect._anchorMax);
        rect.SetOffsets(glm::mix(rect.OffsetMin(), Vector2(inset.Left, inset.Bottom), stretches),
                        glm::mix(rect.OffsetMax(), -Vector2(inset.Right, inset.Top), stretches));
    });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Recompute();
}

void RectTransform::SetAnchor(Anchor anchor) {
    const Rect anchors = AnchorsOf(anchor);
    _pivot = anchors.Center();
    SetAnchors(anchors.Min, anchors.Max());
}

void RectTransform::SetPivot(Vector2 pivot) {
    _pivot = pivot;
    Recompute();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    _anchoredPosition = position;
    Recompute();
}

void RectTransform::SetSizeDelta(Vector2 delta) {
    _sizeDelta = delta;
    Recompute();
}

void RectTransform::SetLocalPosition(Vector3 position) {
    // Solves Recompute's sum for the anchored position, so that the next Recompute arrives at this
    // same place.
    _anchoredPosition = Vector2(position) - AnchoredPart().At(_pivot);
    Transform::SetLocalPosition(position);
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    _sizeDelta = max - min;
    SetAnchoredPosition(min + _sizeDelta * _pivot);
}

void RectTransform::SetSize(Vector2 size) {
    // With anchors across a parent 800 wide, a size of 300 stores a delta of -500, so the size
    // still follows the parent's later changes.
    SetSizeDelta(size - AnchoredPart().Size);
}

void RectTransform::SetSize(Axis axis, float size) {
    _sizeDelta[axis] = size - AnchoredPart().Size[axis];
    Recompute();
}

void RectTransform::PlaceFromEdge(Axis axis, float edge, float distance, float size) {
    _anchorMin[axis] = _anchorMax[axis] = edge;
    _sizeDelta[axis] = size;
    // With size 100, distance 10 and pivot 0.5, edge 0 gives 10 + 50 = 60 and edge 1 gives -10 -
    // 50 = -60.
    _anchoredPosition[axis] = distance * (1 - 2 * edge) + size * (_pivot[axis] - edge);
    Recompute();
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    std::array<Vector3, 4> corners;
    std::ranges::transform(LocalRect().Corners(), corners.begin(), [this](Vector2 at) { return ToWorld({at, 0}); });
    return corners;
}

void RectTransform::OnParentChanged() {
    Transform::OnParentChanged();
    Recompute();
}

Rect RectTransform::AnchoredPart() const {
    const RectTransform* parent = Owner().Parent() ? Owner().Parent()->FindRect() : nullptr;
    const Rect whole = parent ? parent->LocalRect() : Rect();
    return {whole.At(_anchorMin), whole.Size * (_anchorMax - _anchorMin)};
}

void RectTransform::Recompute() {
    const Rect part = AnchoredPart();
    // Calls the base version, since the override would rewrite the anchored position from its own
    // result.
    Transform::SetLocalPosition({part.At(_pivot) + _anchoredPosition, LocalPosition().z});
    _size = part.Size + _sizeDelta;

    const Rect before = std::exchange(_recomputedRect, LocalRect());
    // Children depend on this rectangle in local space, so a mere move ends here.
    if (before == _recomputedRect) return;
    MarkChanged();

    // By index, because whoever hears of the new size may add children or components.
    for (std::ptrdiff_t i = 0; i < std::ssize(Owner().Children()); ++i) {
        if (RectTransform* child = Owner().Children()[i].FindRect()) child->Recompute();
    }
    // A new pivot alone shifts the rectangle and reaches the children, but only a new size is
    // reported here.
    for (std::ptrdiff_t i = 0; before.Size != _size && i < std::ssize(Owner().Components()); ++i) {
        Component& component = Owner().Components()[i];
        if (component.IsRunning()) Guarded([&] { component.OnRectResized(); });
    }
}

}  // namespace kestu::inline engine
