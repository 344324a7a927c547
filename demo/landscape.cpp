/*
 * Paints the parts of a valley out of simple shapes, from back to front, so that later shapes hide
 * the feet and joins of earlier ones. The functions keep no state of their own: the caller passes
 * the same horizon and sun to each so that the parts fit together. Random variation is drawn from
 * the caller's dice as the painting goes on, so an added or dropped draw changes what is painted
 * after it.
 */
#include "demo/landscape.h"

#include <functional>

#include "demo/palette.h"

namespace kestu::demo {
namespace {

constexpr unsigned kHaze = 0xFFB48A;

// Colours of stone and snow on the side towards the sun and the side away from it.
struct Rock {
    unsigned Lit, Shaded, LitSnow, ShadedSnow;
};

/// From one point to the other, not quite straight.
Points Ragged(Vector2 from, Vector2 to, int pieces, Vector2 roughness, Dice& dice) {
    Points line{from};
    for (int piece = 1; piece < pieces; ++piece) {
        const float side = piece % 2 == 0 ? 1 : -1;
        // Inner points fall on alternate sides of the straight line, at least a fifth of the
        // roughness away from it. The ends stay exact, so that outlines which share a summit meet
        // there.
        line.push_back(glm::mix(from, to, 1.f * piece / pieces) + side * dice(0.2f, 1) * roughness);
    }
    line.push_back(to);
    return line;
}

// Makes one outline of two lines that start at the same point: up the first in reverse, then down
// the second.
Points Joined(const Points& backwards, const Points& forwards) {
    Points outline(backwards.rbegin(), backwards.rend());
    outline.insert(outline.end(), forwards.begin(), forwards.end());
    return outline;
}

void PaintPeak(Painter& painter, Vector2 foot, float height, float sunX, const Rock& rock, Dice& dice) {
    // The shaded side points away from the sun: to the left for a peak left of it, otherwise to
    // the right.
    const float away = foot.x < sunX ? -1 : 1, reach = height * dice(0.95f, 1.25f);
    const Vector2 summit = foot - Vector2(0, height);
    const Points lit = Ragged(summit, foot - Vector2(away * reach, 0), 7, {0, 0.045f * height}, dice);
    const Points shaded = Ragged(summit, foot + Vector2(away * reach, 0), 7, {0, 0.045f * height}, dice);
    // The ridge between light and shade runs down from the summit, leaning to the lit side by up
    // to 0.3 of the reach.
    const Points spine = Ragged(summit, foot - Vector2(away * reach * dice(0, 0.3f), 0), 7, {0.09f * height, 0}, dice);
    // The jagged lower edge of the snow, 36% of the way down. For a height of 100 its teeth reach
    // up to 11 above or below that. The two points added next close the shape level with the
    // summit.
    Points snow = Ragged({foot.x - reach, summit.y + 0.36f * height}, {foot.x + reach, summit.y + 0.36f * height}, 22,
                         {0, 0.11f * height}, dice);
    snow.insert(snow.end(), {{foot.x + reach, summit.y}, {foot.x - reach, summit.y}});

    const auto face = [&](const Points& outline, unsigned stone, unsigned snowColour) {
        // The clip to the outline lets the stone cover everything and the snow be wider than the
        // peak.
        painter.Within(outline, [&] {
            painter.Cover(Ink::Linear(summit, foot, {{0.45f, Rgb(stone)}, {1, Blend(Rgb(stone), Rgb(kHaze), 0.3f)}}));
            painter.Polygon(snow, Rgb(snowColour));
        });
    };
    // The whole peak is painted as lit first, then the part beyond the spine is painted over in
    // shade.
    face(Joined(lit, shaded), rock.Lit, rock.LitSnow);
    face(Joined(spine, shaded), rock.Shaded, rock.ShadedSnow);
}

void PaintPine(Painter& painter, Vector2 foot, float height, Color colour) {
    constexpr int kTiers = 4;
    painter.Line({foot, foot - Vector2(0, height / 2)}, height / 16, Rgb(kNight));
    // From the lowest tier up, so that each overlaps the one below. Tier 3 has its tip at 0.49 of
    // the height and the widest skirt, tier 0 has the treetop.
    for (int tier = kTiers - 1; tier >= 0; --tier) {
        const Vector2 tip = foot - Vector2(0, height * (1 - 0.17f * tier));
        const Vector2 skirt = height * Vector2(0.12f + 0.045f * tier, 0.3f + 0.02f * tier);
        painter.Polygon({tip, tip + skirt, tip + Vector2(-skirt.x, skirt.y)}, colour);
        painter.Polygon({tip, tip + skirt, tip + Vector2(0.2f * skirt.x, skirt.y)}, Blend(colour, Rgb(kNight), 0.4f));
    }
}

void PaintHouse(Painter& painter, Vector2 foot, Vector2 size, float roofHeight, Dice& dice) {
    constexpr unsigned kWalls[] = {kCream, 0xFFD9A8, kCream, 0xF6B7A5}, kRoofs[] = {kCoral, kRose, 0xB5402F, kOrange};
    const Vector2 corner = foot - Vector2(size.x / 2, size.y);
    // The range stops short of 4 so that cutting off the fraction gives an index from 0 to 3.
    const Color wall = Rgb(kWalls[static_cast<int>(dice(0, 3.99f))]),
                roof = Rgb(kRoofs[static_cast<int>(dice(0, 3.99f))]);
    painter.Box(corner, size, 0, wall);
    painter.Box(corner + Vector2(0.68f * size.x, 0), {0.32f * size.x, size.y}, 0, Rgb(kNight, 0.22f));
    painter.Polygon(
        {corner - Vector2(2.5f, 0), corner + Vector2(size.x / 2, -roofHeight), corner + Vector2(size.x + 2.5f, 0)},
        roof);
    // Windows are placed only where a whole one fits with a margin. A wall 20 wide and 20 high
    // gets two columns and two rows.
    for (float y = 3; y + 7 < size.y; y += 8) {
        for (float x = 3; x + 5 < size.x; x += 6.5f)
            painter.Box(corner + Vector2(x, y), {3.2f, 4.6f}, 0, Rgb(dice(0, 1) < 0.3f ? kOrange : kNight));
    }
}

void PaintHill(Painter& painter, const std::function<float(float)>& ridge, const Ink& ink) {
    // Starts along the bottom, from right to left, so that the ridge can follow from left to right
    // and the fill closes the right side.
    Points outline{painter.Size(), {0, painter.Size().y}};
    for (float x = 0; x <= painter.Size().x; x += 4) outline.emplace_back(x, ridge(x));
    painter.Polygon(outline, ink);
}

}  // namespace

void PaintSky(Painter& painter, float horizon, Vector2 sun, Dice& dice) {
    painter.Cover(Ink::Linear({0, 0}, {0, horizon},
                              {{0, Rgb(0x231E68)},
                               {0.28f, Rgb(0x5A3AA0)},
                               {0.52f, Rgb(0xC95B93)},
                               {0.72f, Rgb(0xFF8F6B)},
                               {0.92f, Rgb(0xFFD27D)}}));
    for (int star = 0; star < 110; ++star) {
        const Vector2 at{dice(0, painter.Size().x), dice(0, 0.42f * horizon)};
        const float size = dice(0.5f, 1.4f);
        // Stars fade towards the horizon. The lowest lie at 0.42 of it, so the alpha stays above
        // zero, at about 0.07.
        const Color light = Rgb(kCream, 1 - at.y / (0.45f * horizon));
        painter.Disc(at, size, light);
        if (star % 8 != 0) continue;
        for (const Vector2& ray : {Vector2(5 * size, 0), Vector2(0, 5 * size)}) {
            // Swapping x and y turns a ray that lies along an axis by a right angle, which gives
            // the glint its narrow waist.
            const Vector2 across = Vector2(ray.y, ray.x) / 4.5f;
            painter.Polygon({at - ray, at + across, at + ray, at - across}, light);
        }
    }
    // The translucent discs overlap, so the glow builds up towards the sun. With the horizon at
    // 236 their radii are about 66, 49 and 34, around a sun of 21.
    for (const float ring : {3.1f, 2.3f, 1.6f}) painter.Disc(sun, ring * 0.09f * horizon, Rgb(0xFFE9A8, 0.14f));
    painter.Disc(sun, 0.09f * horizon, Rgb(0xFFF6D2));
}

void PaintCloud(Painter& painter, Vector2 centre, float width, Dice& dice) {
    const float thickness = width / 9;
    const Ink ink = Ink::Linear(centre - Vector2(0, 2.2f * thickness), centre + Vector2(0, thickness / 2),
                                {{0, Rgb(0xFFF1E0)}, {1, Rgb(0xFFB3A0)}});
    painter.Box(centre - Vector2(width, thickness) / 2.f, {width, thickness}, thickness / 2, ink);
    for (const float along : {-0.27f, -0.08f, 0.12f, 0.29f}) {
        // Puffs shrink away from the middle: at width 100 the one at -0.08 has radius 15 and the
        // one at 0.29 has 9.75, before the dice. Each rests on the flat bottom of the box.
        const float radius = width * (0.17f - 0.25f * std::abs(along)) * dice(0.85f, 1.15f);
        painter.Disc(centre + Vector2(along * width, thickness / 2 - radius), radius, ink);
    }
}

void PaintBird(Painter& painter, Vector2 centre, float span, float beat) {
    // The wingtips swing from 0.28 of the span above the body to 0.12 below it, while the middle
    // joints stay above.
    const float lift = std::sin(beat);
    for (const float side : {-span / 2, span / 2}) {
        painter.Line({centre, centre + Vector2(0.45f * side, -span * (0.14f + 0.08f * lift)),
                      centre + Vector2(side, -span * (0.08f + 0.2f * lift))},
                     span / 9, Rgb(kNight));
    }
}

void PaintMountains(Painter& painter, float horizon, float height, float sunX, Dice& dice) {
    constexpr Rock kFar{0xD9789B, 0x9A5AA5, 0xFFE9D6, 0xD9B0D6}, kNear{0x8552AE, 0x45328C, kCream, 0xB7A3E0};
    // The far range goes first, at full height, and the nearer one at 0.72 stands in front of it.
    for (const auto& [rock, scale] : {std::pair(kFar, 1.f), std::pair(kNear, 0.72f)}) {
        for (float x = dice(-20, 20); x < painter.Size().x + 40; x += height * dice(0.42f, 0.62f)) {
            // Peaks at the sun keep 30% of their height and regain all of it 1.15 heights away,
            // which is about 144 for a height of 125.
            const float dip = std::lerp(0.3f, 1.f, std::min(1.f, std::abs(x - sunX) / (1.15f * height)));
            PaintPeak(painter, {x, horizon}, scale * height * dip * dice(0.78f, 1.05f), sunX, rock, dice);
        }
    }
    for (float x = 0; x < painter.Size().x; x += dice(3, 7)) {
        if (std::abs(x - sunX) > 50) PaintPine(painter, {x, horizon + 2}, dice(9, 19), Rgb(0x34307F));
    }
}

void PaintLake(Painter& painter, float horizon, float sunX, Dice& dice) {
    constexpr float kDepth = 110;
    // As tall as the whole picture, so it runs off the lower edge and leaves no gap. Below kDepth
    // the last colour carries on.
    painter.Box({0, horizon}, painter.Size(), 0,
                Ink::Linear({0, horizon}, {0, horizon + kDepth},
                            {{0, Rgb(0xFFB877)}, {0.35f, Rgb(0xD9709A)}, {1, Rgb(0x4A47B0)}}));
    for (int ripple = 0; ripple < 110; ++ripple) {
        const bool sunlit = ripple % 2 == 0;
        // Ripples grow longer and thicker with depth, and the sun's glitter spreads. At depth 60
        // it reaches 40 to either side of the sun.
        const float depth = dice(3, kDepth), length = dice(5, 16) + depth / 6;
        const float x = sunlit ? sunX + dice(-1, 1) * (20 + depth / 3) : dice(0, painter.Size().x);
        painter.Line({{x - length / 2, horizon + depth}, {x + length / 2, horizon + depth}}, 1.2f + depth / 70,
                     sunlit ? Rgb(0xFFF6D2, 0.9f) : Rgb(0x45328C, 0.4f));
    }
    // Offset from the sun, depth below the horizon, and size. With the sun at 400 and the horizon
    // at 236, the second boat floats at (484, 256) and its mast rises 16.
    for (const Vector3& boat : {Vector3(-105, 30, 11), Vector3(84, 20, 8), Vector3(150, 38, 13)}) {
        const auto at = [&](float x, float y) {
            return Vector2(sunX + boat.x, horizon + boat.y) + boat.z * Vector2(x, y);
        };
        painter.Polygon({at(-1, 0), at(1, 0), at(0.65f, 0.35f), at(-0.75f, 0.35f)}, Rgb(kNight));
        painter.Polygon({at(-0.05f, -2), at(-0.05f, -0.15f), at(-0.95f, -0.15f)}, Rgb(kCream));
        painter.Polygon({at(0.1f, -1.7f), at(0.85f, -0.15f), at(0.1f, -0.15f)}, Rgb(kNight));
    }
}

void PaintShore(Painter& painter, float top, Dice& dice) {
    const float width = painter.Size().x;
    // Both the hill and the feet of houses and trees use this curve, so they stay on the ground if
    // it changes.
    const auto meadow = [&](float x) {
        return top + 22 + 26 * std::sin(4.6f * x / width - 1.1f) + 4 * std::sin(x / 31);
    };
    PaintHill(painter, meadow, Ink::Linear({0, top}, {0, top + 90}, {{0, Rgb(0x2BA08F)}, {1, Rgb(0x1B5878)}}));
    for (const float row : {7.f, 27.f}) {
        for (float x = dice(0, 10); x < width; x += dice(15, 27)) {
            const Vector2 foot{x, meadow(x) + row + dice(0, 6)};
            // The village takes up the middle, where four in five plots get a house. The rest, and
            // both sides, get pines.
            if (x > 0.24f * width && x < 0.74f * width && dice(0, 1) < 0.8f) {
                PaintHouse(painter, foot, {dice(16, 24), dice(12, 21)}, dice(8, 12), dice);
            } else {
                PaintPine(painter, foot, dice(26, 48), Rgb(dice(0, 1) < 0.5f ? 0x14776F : 0x1C5F74));
            }
        }
        // One tall tower, painted between the two rows so that the front row can overlap its foot.
        if (row < 10) PaintHouse(painter, {0.43f * width, meadow(0.43f * width) + 14}, {13, 44}, 24, dice);
    }

    const auto bank = [&](float x) { return top + 68 + 22 * std::sin(3.1f * x / width) + 3 * std::sin(x / 23); };
    PaintHill(painter, bank, Rgb(kNight));
    for (float x = 4; x < width; x += dice(17, 30)) {
        // 0 in the middle and 1 at either edge. Pines grow only beyond 0.66 and get taller
        // outwards: at 0.9 the height is about 101 before the dice, so they frame an open view.
        const float fromMiddle = std::abs(2 * x / width - 1);
        if (fromMiddle > 0.66f)
            PaintPine(painter, {x, bank(x) + 10}, 125 * fromMiddle * fromMiddle * dice(0.75f, 1.1f), Rgb(0x232468));
    }
}

}  // namespace kestu::demo
