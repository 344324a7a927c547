/*
 * Paints the demo's poster and the rounded plates behind its cards and buttons, and returns each
 * as a bitmap. Each function works back to front on a Painter of its own, since later paint covers
 * earlier. The poster's scenery shares one seeded Dice, so the order of those calls decides which
 * numbers each gets.
 */
#include "demo/pictures.h"

#include "demo/balloon.h"
#include "demo/landscape.h"
#include "demo/palette.h"

namespace kestu::demo {

Bitmap Poster() {
    using enum Livery::Pattern;
    constexpr float kHorizon = 500, kBorder = 14;
    const Vector2 size{600, 800}, sun{318, 418};
    Painter painter(size, 2);
    Dice dice(11);

    PaintSky(painter, kHorizon, sun, dice);
    for (const Vector3& cloud :
         {Vector3(92, 286, 130), Vector3(520, 262, 120), Vector3(232, 332, 74), Vector3(410, 346, 62)})
        PaintCloud(painter, cloud, cloud.z, dice);
    PaintMountains(painter, kHorizon, 185, sun.x, dice);
    PaintLake(painter, kHorizon, sun.x, dice);
    PaintShore(painter, 566, dice);
    for (const Vector3& bird :
         {Vector3(284, 262, 17), Vector3(312, 246, 14), Vector3(330, 274, 13), Vector3(356, 256, 11)})
        PaintBird(painter, bird, bird.z, dice(0, 3));

    PaintBalloon(painter, {318, 92}, 22, {Stripes, {kCream, kRose}});
    PaintBalloon(painter, {398, 286}, 15, {Bands, {kNight, kGold}});
    PaintBalloon(painter, {186, 372}, 19, {Checks, {kCream, kTeal}});
    PaintBalloon(painter, {512, 352}, 28, {Spiral, {kGold, kCoral}});
    PaintBalloon(painter, {468, 122}, 56, {Spiral, {kTeal, kCream, kBlue, kGold}});
    PaintBalloon(painter, {152, 138}, 84, {Chevrons, {kCoral, kCream, kGold, kOrange, kRose}});

    // The coral copy lies 3 units right and down of the cream one and goes first, to show as its
    // shadow.
    painter.Text("Up & Away", "Lobster Two Bold Italic 88px", 0, {303, 714}, Rgb(kCoral));
    painter.Text("Up & Away", "Lobster Two Bold Italic 88px", 0, {300, 711}, Rgb(kCream));
    painter.Text("POINT KESTU AT THIS PRINT", "League Spartan Bold 17px", 4, {300, 769}, Rgb(kGold));
    // A stroke straddles its path: half of the 28 units falls outside the picture, and 14 remain
    // as the border.
    painter.Line({{0, 0}, {size.x, 0}, size, {0, size.y}, {0, 0}}, 2 * kBorder, Rgb(kCream));
    return painter.ToBitmap();
}

Bitmap Plate(Vector2 size, float cornerRadius, unsigned colour) {
    constexpr float kShadowDrop = 2;
    Painter painter(size + 2 * kPlateMargin, 3);
    // Twelve faint boxes, with spreads from 6 down to 0.5, add up to about 26% opacity beside the
    // plate and thin out away from it. The widest just reaches the picture's lower edge: 2 + 8 - 6
    // + height + 12 = height + 16.
    for (float spread = kPlateMargin - kShadowDrop; spread > 0; spread -= 0.5f) {
        painter.Box(Vector2(0, kShadowDrop) + kPlateMargin - spread, size + 2 * spread, cornerRadius + spread,
                    Rgb(kNight, 0.025f));
    }
    painter.Box(Vector2(kPlateMargin), size, cornerRadius, Rgb(colour));
    return painter.ToBitmap();
}

}  // namespace kestu::demo
