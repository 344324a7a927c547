/*
 * Draws a balloon flat, from a profile curve and a colour for each gore and panel. PaintBalloon
 * works in radii with y upwards and turns points into the painter's space, where y goes down. What
 * is painted later covers what came before: ropes, burner and basket come first, and the envelope
 * then hides the upper ends of the ropes.
 */
#include "demo/balloon.h"

#include <numbers>

#include "demo/palette.h"

namespace kestu::demo {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr unsigned kShade = 0x6A2078;

}  // namespace

Color Livery::At(int gore, int panel) const {
    // Runs 2, 1, 0, 1 over four neighbouring gores, which bends the chevrons.
    const int zigzag = std::abs(gore % 4 - 2);
    const int index = Layout == Pattern::Stripes    ? gore
                      : Layout == Pattern::Bands    ? panel / 2
                      : Layout == Pattern::Spiral   ? (gore + panel) / 2
                      : Layout == Pattern::Chevrons ? (panel + zigzag) / 2
                                                    : gore + panel / 2;
    // The last panel, at the mouth, is dark in every pattern. Elsewhere the colours repeat, so
    // there must be at least one: in a spiral of four colours, gore 5 and panel 6 give 11 / 2 = 5,
    // and 5 % 4 picks the second.
    return Rgb(panel == kPanels - 1 ? kNight : Colours[index % Colours.size()]);
}

Vector2 EnvelopeProfile(float share) {
    // A ball, and below it the cone that touches it.
    constexpr float kBallShare = 0.68f, kBallAngle = 2.2f, kConeLength = 1.02f;
    // Down to a share of 0.68 this follows a circle of radius 1 from the crown. Then the angle
    // stays at 2.2 and only `along` grows, in the direction the circle had there, so that ball and
    // cone meet without a kink. The mouth ends up at about x = 0.21, y = -1.41.
    const float angle = kBallAngle * std::min(1.f, share / kBallShare);
    const float along = kConeLength * std::max(0.f, share - kBallShare) / (1 - kBallShare);
    return Vector2(std::sin(angle), std::cos(angle)) + along * Vector2(std::cos(angle), -std::sin(angle));
}

void PaintBalloon(Painter& painter, Vector2 centre, float radius, const Livery& livery) {
    const auto place = [&](Vector2 point) { return centre + radius * Vector2(point.x, -point.y); };
    // Seen a little from below, so that its rings arch.
    const auto onEnvelope = [&](float gore, float panel) {
        const Vector2 profile = EnvelopeProfile(panel / Livery::kPanels);
        // Gore 0 starts at the left edge, gore 4 in the middle of the front and gore 8 at the
        // right edge, so the first half of the gores is the half that is seen.
        const float longitude = 2 * kPi * gore / Livery::kGores - kPi / 2;
        return place({profile.x * std::sin(longitude), profile.y + 0.1f * profile.x * std::cos(longitude)});
    };
    const auto patch = [&](float firstGore, float lastGore, float firstPanel, float lastPanel) {
        constexpr int kSteps = 48;
        Points outline;
        const Points corners{
            {firstGore, firstPanel}, {lastGore, firstPanel}, {lastGore, lastPanel}, {firstGore, lastPanel}};
        // Walks round the four sides in 48 steps each, since straight lines between gores and
        // panels become curves on the envelope. The 192 points do not repeat the first; `% 4`
        // leads the last side back to it.
        for (int step = 0; step < 4 * kSteps; ++step) {
            const Vector2 at =
                glm::mix(corners[step / kSteps], corners[(step / kSteps + 1) % 4], 1.f * (step % kSteps) / kSteps);
            outline.push_back(onEnvelope(at.x, at.y));
        }
        return outline;
    };

    const Vector2 mouth = EnvelopeProfile(1);
    for (const float side : {-1.f, -0.35f, 0.35f, 1.f}) {
        painter.Line(
            {place({side * mouth.x * 0.95f, mouth.y + 0.05f}), place({side * kBasketRadius * 0.85f, kBasketTop})},
            0.022f * radius, Rgb(kNight));
    }
    painter.Disc(place({0, mouth.y - 0.08f}), 0.06f * radius, Rgb(kGold));
    const Vector2 basket = place({-kBasketRadius, kBasketTop});
    painter.Box(basket, radius * Vector2(2 * kBasketRadius, kBasketTop - kBasketBottom), 0.05f * radius, Rgb(0x8A4B2D));
    // The rim sticks out by 0.02 on both sides: its corner moves by that much, and its width grows
    // by twice as much.
    painter.Box(basket - 0.02f * radius, radius * Vector2(2 * kBasketRadius + 0.04f, 0.07f), 0.03f * radius,
                Rgb(kNight));

    const Points whole = patch(0, Livery::kGores / 2, 0, Livery::kPanels);
    // Lies under all the patches, so that a gap between neighbours shows a darker shade of the
    // livery and not the background.
    painter.Polygon(whole, Blend(livery.At(0, 0), Rgb(kNight), 0.4f));
    painter.Within(whole, [&] {
        for (int gore = 0; gore < Livery::kGores / 2; ++gore) {
            for (int panel = 0; panel < Livery::kPanels; ++panel)
                painter.Polygon(patch(gore, gore + 1, panel, panel + 1), livery.At(gore, panel));
        }
        // Cover is given no outline, so it relies on Within to stay on the envelope. The light
        // fades out at 0.4 and the shade sets in at 0.5; both are fully transparent in between, so
        // the two colours never mix.
        painter.Cover(Ink::Radial(
            place({-0.4f, 0.35f}), 1.7f * radius,
            {{0, Rgb(kCream, 0.35f)}, {0.4f, Rgb(kCream, 0)}, {0.5f, Rgb(kShade, 0)}, {1, Rgb(kShade, 0.5f)}}));
    });
}

}  // namespace kestu::demo
