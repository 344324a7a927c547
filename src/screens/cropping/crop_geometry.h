#pragma once

#include "engine/base/log.h"
#include "engine/graphics/texture.h"

namespace kestu::screens {

/// No selection is smaller, so that two fingers always fit on it.
constexpr float kSmallestSelection = 64;

inline float AspectRatioOf(const Texture& texture) {
    return static_cast<float>(texture.Width()) / static_cast<float>(texture.Height());
}

/// The size with those proportions whose longer side is `side`.
inline Vector2 WithLongerSide(float side, float aspectRatio) {
    return aspectRatio >= 1 ? Vector2(side, side / aspectRatio) : Vector2(side * aspectRatio, side);
}

/// How the log shows a size or a position.
inline std::string ToText(Vector2 vector) {
    return fmt::format("({:.1f}, {:.1f})", vector.x, vector.y);
}

/// Rounded down.
inline int GetDiagonal(Vector2 size, std::string_view logAs = "Get Diagonal") {
    Log("{}: {} > {}", logAs, ToText(size), glm::length(size));
    return static_cast<int>(glm::length(size));
}

}  // namespace kestu::screens
