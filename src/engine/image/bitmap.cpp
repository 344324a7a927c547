/*
 * Makes pixel storage, row by row without gaps, and turns it upside down in place.
 */
#include "engine/image/bitmap.h"

#include <algorithm>
#include <stdexcept>

namespace kestu::inline engine {

Bitmap::Bitmap(int width, int height, Pixel fill) : _width(width), _height(height) {
    if (width < 0 || height < 0) throw std::invalid_argument("A bitmap cannot have a negative side.");
    // The index just past the last row is the pixel count, computed in std::size_t so that large
    // sides do not overflow int.
    _pixels.assign(Index(0, height), fill);
}

void Bitmap::FlipVertically() {
    // The middle row of an odd height stays where it is.
    for (int y = 0; y < _height / 2; ++y) std::ranges::swap_ranges(Row(y), Row(_height - 1 - y));
}

}  // namespace kestu::inline engine
