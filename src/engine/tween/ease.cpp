/*
 * Maps a share of time to a share of progress. Ease settles the ends and odd values first, then
 * picks a family and one of its three forms by arithmetic on the enumerator, so the table and the
 * enumeration must keep the same order.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace kestu::inline engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// A family's "in" curve; its other two forms are made by mirroring.
using Curve = float (*)(float t);

template <int Exponent>
float Power(float t) {
    return static_cast<float>(std::pow(t, Exponent));
}

float Sine(float t) {
    return 1 - std::cos(t * kPi / 2);
}

// Gives about 0.001 at 0, so Ease answers for the start itself.
float Expo(float t) {
    return std::exp2(10 * (t - 1));
}

float Circ(float t) {
    return 1 - std::sqrt(1 - t * t);
}

template <float Period>
float Elastic(float t) {
    return Expo(t) * std::cos((t - 1) * 2 * kPi / Period);
}

// Dips below 0 until t passes Overshoot / (Overshoot + 1), about 0.63 for 1.70158, and still
// reaches 1 at the end.
template <float Overshoot>
float Back(float t) {
    return t * t * ((Overshoot + 1) * t - Overshoot);
}

// Runs the fall backwards, from 2.75 at the start to 0 at the end, over four parabolas that meet
// at height 0. At t = 0.5 the fall is 1.375, on the second arc, which gives 0.234.
float Bounce(float t) {
    const float fall = (1 - t) * 2.75f;
    const auto arc = [&](float peakAt, float height) { return height - (fall - peakAt) * (fall - peakAt); };
    if (fall < 1) return arc(0, 1);
    if (fall < 2) return arc(1.5f, 1.f / 4);
    return fall < 2.5f ? arc(2.25f, 1.f / 16) : arc(2.625f, 1.f / 64);
}

struct Family {
    Curve In;
    Curve InOutHalf = In;  // By convention, the springy ones swing wider when they get half the time.
};

// In the order of the enumeration.
constexpr Family kFamilies[] = {
    {Sine},
    {Power<2>},
    {Power<3>},
    {Power<4>},
    {Power<5>},
    {Expo},
    {Circ},
    {Elastic<0.3f>, Elastic<0.45f>},
    {Back<1.70158f>, Back<1.70158f * 1.525f>},
    {Bounce},
};

int Distance(TweenEase from, TweenEase to) {
    return static_cast<int>(to) - static_cast<int>(from);
}

float Flash(TweenEase ease, float t) {
    constexpr TweenEase kPassEases[] = {TweenEase::Linear, TweenEase::InQuad, TweenEase::OutQuad, TweenEase::InOutQuad};
    // The remainder makes a zigzag: 0 at the start, 1 at a third, 0 at two thirds and 1 at the
    // end. The pass eases are no flashes, so this recurses only once.
    return Ease(kPassEases[Distance(TweenEase::Flash, ease)], std::abs(std::remainder(3 * t, 2.f)));
}

}  // namespace

float Ease(TweenEase ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (ease < TweenEase::Linear || ease > TweenEase::InOutFlash) ease = TweenEase::OutQuad;
    if (ease == TweenEase::Linear) return t;
    if (ease >= TweenEase::Flash) return Flash(ease, t);

    // OutCubic has index 7: 7 / 3 picks the third family and 7 % 3 its "out" form.
    const int index = Distance(TweenEase::InSine, ease);
    const Family& family = kFamilies[index / 3];
    switch (index % 3) {
        case 0: return family.In(t);
        case 1: return 1 - family.In(1 - t);
        // Two half-size copies that meet at 0.5: InOutQuad at 0.75 gives 1 - 0.25 / 2 = 0.875.
        default: return t < 0.5f ? family.InOutHalf(2 * t) / 2 : 1 - family.InOutHalf(2 - 2 * t) / 2;
    }
}

}  // namespace kestu::inline engine
