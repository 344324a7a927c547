/*
 * Describes eight short clips as functions from a time between 0 and 1 to a Shot. Each starts from
 * the sway of Held, and all but the still one then change what they are about: the pose, the
 * light, the cover or the blur. Nothing is kept between calls, so frames can be asked for in any
 * order.
 */
#include "tracking/clips.h"

#include <cmath>
#include <numbers>

namespace kestu::bench {
namespace {

double Wave(double turns) {
    return std::sin(2 * std::numbers::pi * turns);
}

// A hand is never quite steady.
Placement Held(double time, double variant) {
    return {.X = 25 * Wave(time), .Y = 15 * Wave(1.7 * time), .Tilt = 20, .TiltAxis = variant, .Roll = 4 * Wave(time)};
}

Shot Still(double, double variant) {
    return {Held(0.1, variant)};
}

Shot Tilt(double time, double variant) {
    Shot shot{Held(time, variant)};
    shot.Print.Tilt = 60 * Wave(0.75 * time);
    return shot;
}

Shot Scale(double time, double variant) {
    Shot shot{Held(time, variant)};
    // Shrinks from 0.9 to 0.2 by equal ratios, gets there at a time of 5/6 and stays.
    shot.Print.Size = 0.9 * std::pow(0.2 / 0.9, std::min(1., time * 1.2));
    return shot;
}

Shot Roll(double time, double variant) {
    Shot shot{Held(time, variant)};
    shot.Print.Roll = 360 * time;
    return shot;
}

Shot Fast(double time, double variant) {
    const auto at = [&](double t) {
        Placement placement = Held(t, variant);
        placement.X = 290 * Wave(2 * t);
        placement.Y = 80 * Wave(3 * t);
        return placement;
    };
    // The shutter is open for half of each frame, which at up to 80 pixels a frame blurs by 40.
    constexpr double kHalfOpen = 0.25 / (kClipFrames - 1);
    // The two ends lie 0.5 / 49 apart, and the way between them is the blur in pixels.
    const Placement opens = at(time - kHalfOpen), closes = at(time + kHalfOpen);
    return {.Print = at(time), .BlurX = closes.X - opens.X, .BlurY = closes.Y - opens.Y};
}

Shot Covered(double time, double variant) {
    // The strip is at its widest from 0.2 on.
    return {.Print = Held(time, variant), .Covered = std::min(0.4, 2 * time), .CoveredFrom = 0.6 * time};
}

Shot Light(double time, double variant) {
    return {.Print = Held(time, variant), .Exposure = 0.85 + 0.55 * Wave(1.5 * time), .Sidelight = 0.7 * Wave(time)};
}

// Leaves to the right, and comes back from the left, turned and further away.
Shot Away(double time, double variant) {
    Shot shot{Held(time, variant)};
    // At 0.5 the print jumps from nearly 1500 on the right to -1350, then reaches the middle at
    // 0.95 and stays.
    shot.Print.X = time < 0.5 ? 3000 * time : -3000 * std::max(0., 0.95 - time);
    if (time >= 0.5) {
        shot.Print.Roll += variant;
        shot.Print.Size = 0.4;
    }
    return shot;
}

}  // namespace

std::span<const Clip> Clips() {
    static constexpr Clip kClips[] = {{"still", Still}, {"tilt", Tilt},       {"scale", Scale}, {"roll", Roll},
                                      {"fast", Fast},   {"covered", Covered}, {"light", Light}, {"away", Away}};
    return kClips;
}

}  // namespace kestu::bench
