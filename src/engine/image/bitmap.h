#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kestu::inline engine {

/// One pixel: sRGB with straight (not premultiplied) alpha.
struct Pixel {
    std::uint8_t R = 0, G = 0, B = 0, A = 0;

    bool operator==(const Pixel&) const = default;
};

/// Pixels in main memory. Like screens and textures, it counts from the bottom left: row 0 is the lowest.
class Bitmap {
public:
    Bitmap() = default;
    /// Throws std::invalid_argument for a negative side.
    Bitmap(int width, int height, Pixel fill = {});

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _pixels.empty(); }

    std::span<Pixel> Pixels() { return _pixels; }
    std::span<const Pixel> Pixels() const { return _pixels; }
    std::span<Pixel> Row(int y) { return Pixels().subspan(Index(0, y), _width); }
    std::span<const Pixel> Row(int y) const { return Pixels().subspan(Index(0, y), _width); }
    Pixel& At(int x, int y) { return _pixels[Index(x, y)]; }
    Pixel At(int x, int y) const { return _pixels[Index(x, y)]; }

    void FlipVertically();

    bool operator==(const Bitmap&) const = default;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * _width + x; }

    int _width = 0;
    int _height = 0;
    std::vector<Pixel> _pixels;
};

}  // namespace kestu::inline engine
