#pragma once

#include <array>

#include "engine/math/vector.h"

namespace kestu::inline engine {

/// An upright rectangle, y up.
struct Rect {
    Vector2 Min;
    Vector2 Size;

    static Rect FromCorners(Vector2 min, Vector2 max) { return {min, max - min}; }

    float Width() const { return Size.x; }
    float Height() const { return Size.y; }
    Vector2 Max() const { return Min + Size; }
    Vector2 Center() const { return At({0.5f, 0.5f}); }
    /// The point at a share of the width and height.
    Vector2 At(Vector2 normalized) const { return Min + Size * normalized; }
    /// Bottom left, top left, top right, bottom right.
    std::array<Vector2, 4> Corners() const { return {Min, At({0, 1}), Max(), At({1, 0})}; }
    Rect Grown(float margin) const { return {Min - margin, Size + 2 * margin}; }
    /// Its size is negative where the two do not meet.
    Rect Intersection(const Rect& other) const {
        return FromCorners(glm::max(Min, other.Min), glm::min(Max(), other.Max()));
    }

    /// The left and bottom edges are inside, the other two are not.
    bool Contains(Vector2 point) const {
        return point.x >= Min.x && point.y >= Min.y && point.x < Max().x && point.y < Max().y;
    }
    bool Overlaps(const Rect& other) const {
        return Min.x < other.Max().x && other.Min.x < Max().x && Min.y < other.Max().y && other.Min.y < Max().y;
    }

    bool operator==(const Rect&) const = default;
};

/// A distance inwards from each edge of a rectangle.
struct Insets {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;

    /// Left plus right, top plus bottom.
    Vector2 Total() const { return {Left + Right, Top + Bottom}; }
    Rect Shrink(const Rect& rect) const { return {rect.Min + Vector2(Left, Bottom), rect.Size - Total()}; }

    bool operator==(const Insets&) const = default;
};

}  // namespace kestu::inline engine
