/*
 * Paints random grey boxes over a grey ground and encodes the result, with the seed alone deciding
 * the boxes for a given side.
 */
#pragma once

#include <algorithm>
#include <random>
#include <string>

#include "engine/image/codec.h"

namespace kestu::test {

/// Overlapping boxes, different for every seed: plenty to recognise. A JPEG.
inline std::string Picture(unsigned seed, int side = 400) {
    // The standard fixes this generator's sequence, and plain remainders keep it so; library
    // distributions may differ between platforms.
    std::mt19937 random(seed);
    Bitmap bitmap(side, side, {128, 128, 128, 255});
    for (int box = 0; box < side * 2; ++box) {
        const auto grey = static_cast<std::uint8_t>(random());
        const int left = random() % side, bottom = random() % side;
        // Boxes measure 6 to 35 pixels each way before the picture's edge cuts them.
        const int right = std::min<int>(side, left + 6 + random() % 30),
                  top = std::min<int>(side, bottom + 6 + random() % 30);
        for (int y = bottom; y < top; ++y)
            std::ranges::fill(bitmap.Row(y).subspan(left, right - left), Pixel{grey, grey, grey, 255});
    }
    return EncodeJpeg(bitmap);
}

}  // namespace kestu::test
