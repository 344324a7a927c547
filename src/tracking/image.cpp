/*
 * Allocates packed RGBA pictures, filling them with opaque black or with bottom-up pixels turned
 * the right way up.
 */
#include "tracking/image.h"

#include <cstring>

namespace kestu::tracking {

Image::Image(int width, int height) : _width(width), _height(height) {
    // Checked before resize, where a negative side would turn into a huge unsigned size.
    if (width < 0 || height < 0) throw std::invalid_argument("An image cannot have a negative side.");
    _bytes.resize(RowBytes() * height);
    for (std::size_t alpha = kChannels - 1; alpha < _bytes.size(); alpha += kChannels) _bytes[alpha] = 255;
}

Image Image::FromBottomUp(int width, int height, std::span<const std::byte> rgba) {
    Image image(width, height);
    if (rgba.size() != image._bytes.size()) throw std::invalid_argument("The pixels do not match the image's size.");
    // With a width of 0 and a height of 3, the loop would index into an empty span.
    if (image.Empty()) return image;
    for (int y = 0; y < height; ++y) {
        std::memcpy(image.Row(height - 1 - y).data(), &rgba[y * image.RowBytes()], image.RowBytes());
    }
    return image;
}

}  // namespace kestu::tracking
