#pragma once

#include <array>

#include "engine/math/rect.h"
#include "engine/scene/transform.h"

namespace kestu::inline engine {

// clang-format off
/// The usual ways to sit in a parent: at one of nine points, or filling it along one axis or both.
enum class Anchor {
    BottomLeft, Bottom, BottomRight,
    Left, Center, Right,
    TopLeft, Top, TopRight,
    Fill, FillWidth, FillHeight, FillLeft, FillRight, FillBottom, FillTop,
};
// clang-format on

/// The transform of a UI rectangle. The anchors mark a part of the parent's rectangle, as shares of it; the rectangle
/// is as large as that part plus the size delta, and its pivot lies at the anchored position from the same point of
/// that part. A parent without a rectangle counts as a point.
class RectTransform final : public Transform {
public:
    static void Describe(Description<RectTransform>& type);

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchors(Vector2 min, Vector2 max);
    /// Sets the anchors and puts the pivot on the same side.
    void SetAnchor(Anchor anchor);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 delta);
    void SetLocalPosition(Vector3 position) override;

    /// From the lower-left anchor to the lower-left corner. Setting it leaves the opposite corner where it is.
    Vector2 OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
    /// From the upper-right anchor to the upper-right corner.
    Vector2 OffsetMax() const { return OffsetMin() + _sizeDelta; }
    void SetOffsetMax(Vector2 offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(Vector2 min, Vector2 max);

    Vector2 Size() const { return _size; }
    /// Sets the size delta that gives this size with the present anchors.
    void SetSize(Vector2 size);
    void SetSize(Axis axis, float size);
    /// Along one axis, anchors it to the parent's left or bottom edge (`edge` 0) or right or top edge (1), at a
    /// distance inwards from there and with a size. The pivot stays.
    void PlaceFromEdge(Axis axis, float edge, float distance, float size);

    /// In its own space, whose origin is the pivot.
    Rect LocalRect() const { return {-_pivot * _size, _size}; }
    /// Bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> WorldCorners() const;

private:
    void OnParentChanged() override;
    Rect AnchoredPart() const;
    void Recompute();

    Vector2 _anchorMin{0}, _anchorMax{1};
    Vector2 _pivot{0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta;
    Vector2 _size;
    Rect _recomputedRect;
};

}  // namespace kestu::inline engine
