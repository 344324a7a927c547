#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"

namespace kestu::inline engine {

struct Edge {
    Vector2 From, To;
};

/// How far each texel is from an outline: 128 on it, more inside.
struct DistanceField {
    /// The texels between the values 0 and 255. Half of it is the margin around the outline.
    static constexpr int kRange = 16;
    static constexpr int kMaxSide = 512;

    /// `outline` is closed contours in texels, filled by the non-zero rule; they may overlap. One that is too large or
    /// too intricate to be a letter gives an empty field.
    static DistanceField Of(const std::vector<Edge>& outline);

    Vector2Int Origin;  ///< The bottom left corner, in the outline's space.
    Vector2Int Size;
    std::vector<std::uint8_t> Texels;  ///< The bottom row first.
};

}  // namespace kestu::inline engine
