#pragma once

#include "engine/math/vector.h"

namespace kestu::ui {

/// Measures content that runs down or to the right from its top left, so that one algorithm serves both axes.
struct Flow {
    Axis Along;

    Axis Across() const { return Along == Vertical ? Horizontal : Vertical; }
    /// The anchored position of what lies that far along and across.
    Vector2 Place(float along, float across = 0) const {
        return Along == Vertical ? Vector2(across, -along) : Vector2(along, -across);
    }
    /// How far content at that anchored position has been scrolled.
    float Scrolled(Vector2 position) const { return Along == Vertical ? position.y : -position.x; }
};

}  // namespace kestu::ui
