/*
 * Lets tests compare pixels and vectors with a small tolerance, and print readable values when
 * they differ.
 */
#pragma once

#include <cstdlib>
#include <ostream>

#include <gmock/gmock.h>

#include "engine/image/bitmap.h"
#include "engine/math/vector.h"

namespace kestu {
// GoogleTest finds `PrintTo` by the argument's type, so it has to stand in the namespace of
// `Pixel`.
inline namespace engine {

inline void PrintTo(Pixel pixel, std::ostream* out) {
    *out << '(' << +pixel.R << ", " << +pixel.G << ", " << +pixel.B << ", " << +pixel.A << ')';
}

}  // namespace engine

namespace test {

constexpr Pixel kRedPixel{255, 0, 0, 255}, kGreenPixel{0, 255, 0, 255}, kBluePixel{0, 0, 255, 255};
constexpr Pixel kWhitePixel{255, 255, 255, 255}, kBlackPixel{0, 0, 0, 255};

// The largest gap in one channel, not the sum: (255, 0, 0, 255) and (251, 3, 0, 255) differ by 4,
// which `LooksLike` still accepts.
inline int Difference(Pixel a, Pixel b) {
    return std::max({std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B), std::abs(a.A - b.A)});
}

MATCHER_P(LooksLike, expected, "looks like " + testing::PrintToString(expected)) {
    return Difference(arg, expected) <= 4;
}

/// For vectors of any length.
MATCHER_P(IsNear, expected,
          "is near " + testing::PrintToString(std::vector(&expected[0], &expected[0] + expected.length()))) {
    *result_listener << "which is " << testing::PrintToString(std::vector(&arg[0], &arg[0] + arg.length()));
    return glm::distance(arg, expected) <= 1e-2f;
}

/// Red and green below, blue and white above: a picture that shows which way round it is.
inline Bitmap Quadrants(int side) {
    // With an odd side the upper and right parts get the extra pixel: 5 splits into 2 and 3.
    Bitmap bitmap(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            bitmap.At(x, y) =
                y < side / 2 ? (x < side / 2 ? kRedPixel : kGreenPixel) : (x < side / 2 ? kBluePixel : kWhitePixel);
        }
    }
    return bitmap;
}

}  // namespace test
}  // namespace kestu
