/*
 * Encodes bitmaps in memory and checks that DecodePhoto returns them upright and within the size
 * limit, and that Shrunk mixes colours by their alpha. Corners at the top are read near the
 * bitmap's last row.
 */
#include "engine/image/photo.h"

#include "support/pixels.h"

namespace kestu::test {
namespace {

/// Puts an EXIF block that holds only the orientation after the JPEG's first marker.
std::string WithOrientation(std::string jpeg, int orientation) {
    using namespace std::string_literals;
    // The suffix s keeps the zero bytes, at the first of which a plain C string would end. Exif
    // starts a literal of its own, or its E would count as a hex digit of \x22. That length, 34,
    // covers its own two bytes and the 32 after them.
    const std::string block =
        "\xFF\xE1\0\x22"
        "Exif\0\0MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0"s +
        static_cast<char>(orientation) + std::string(6, '\0');
    return jpeg.insert(2, block);
}

TEST(Photo, ComesUprightFromEveryOrientation) {
    constexpr Pixel r = kRedPixel, g = kGreenPixel, b = kBluePixel, w = kWhitePixel;
    // The top left and top right corners, for orientations 0 (not valid) to 8.
    const std::pair<Pixel, Pixel> tops[] = {{b, w}, {b, w}, {w, b}, {g, r}, {r, g}, {b, r}, {r, b}, {g, w}, {w, g}};
    Bitmap wide(64, 32);
    const Bitmap square = Quadrants(64);
    for (int y = 0; y < 32; ++y) std::ranges::copy(square.Row(2 * y), wide.Row(y).begin());

    for (int orientation = 0; const auto& [left, right] : tops) {
        SCOPED_TRACE(orientation);
        const Bitmap photo = DecodePhoto(WithOrientation(EncodeJpeg(wide, 100), orientation), 100);
        // Orientations 5 to 8 swap the sides. The increment must stay below the uses of the number
        // in this round.
        EXPECT_EQ(photo.Width(), orientation++ >= 5 ? 32 : 64);
        EXPECT_THAT(photo.At(2, photo.Height() - 3), LooksLike(left));
        EXPECT_THAT(photo.At(photo.Width() - 3, photo.Height() - 3), LooksLike(right));
    }
}

TEST(Photo, ShrinksInProportionWhateverItsShape) {
    // The longer side becomes 100, so 333 x 1001 gives 33.3 and thus 33. A height of 0.15 is kept
    // at 1, and 90 x 60 is not enlarged.
    const std::pair<Vector2Int, Vector2Int> cases[] = {
        {{1000, 750}, {100, 75}}, {{333, 1001}, {33, 100}}, {{2000, 3}, {100, 1}}, {{90, 60}, {90, 60}}};
    for (const auto& [stored, expected] : cases) {
        const Bitmap picture(stored.x, stored.y, kGreenPixel);
        for (const std::string& bytes : {EncodeJpeg(picture), EncodePng(picture)}) {
            const Bitmap photo = DecodePhoto(bytes, 100);
            EXPECT_EQ(Vector2Int(photo.Width(), photo.Height()), expected);
            EXPECT_THAT(photo.Pixels().back(), LooksLike(kGreenPixel));
        }
    }
}

TEST(Photo, WhatIsTransparentLendsNoColour) {
    // Weighted by alpha, two red and two invisible green pixels give pure red at half of 255. A
    // plain mean would be half green.
    Bitmap picture(2, 2, {0, 255, 0, 0});
    picture.At(0, 0) = picture.At(1, 1) = kRedPixel;
    EXPECT_THAT(Shrunk(picture, 1).At(0, 0), LooksLike(Pixel{255, 0, 0, 128}));
}

}  // namespace

}  // namespace kestu::test
