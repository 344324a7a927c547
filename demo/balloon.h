#pragma once

#include "demo/painter.h"

// One balloon for the print, the film and the model. Lengths are in radii of its envelope, from the middle of that.

namespace kestu::demo {

/// The colours of an envelope, which is sewn of gores from top to bottom, each of as many panels.
struct Livery {
    static constexpr int kGores = 16, kPanels = 14;
    enum class Pattern { Stripes, Bands, Spiral, Chevrons, Checks };

    Color At(int gore, int panel) const;

    Pattern Layout;
    std::vector<unsigned> Colours;
};

constexpr float kBasketTop = -1.72f, kBasketBottom = -1.98f, kBasketRadius = 0.17f;

/// The envelope's radius (x) and height (y), from its crown at 0 to its mouth at 1.
Vector2 EnvelopeProfile(float share);

void PaintBalloon(Painter& painter, Vector2 centre, float radius, const Livery& livery);

}  // namespace kestu::demo
