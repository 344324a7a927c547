#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace kestu::tracking {

/// A picture or a camera frame: four bytes a pixel (red, green, blue, straight alpha), top row first, no padding.
class Image {
public:
    static constexpr int kChannels = 4;

    Image() = default;
    /// Opaque black. Throws std::invalid_argument for a negative side.
    Image(int width, int height);
    /// Copies pixels whose first row is the lowest. Throws std::invalid_argument if they are not width x height.
    static Image FromBottomUp(int width, int height, std::span<const std::byte> rgba);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _bytes.empty(); }

    std::span<std::uint8_t> Bytes() { return _bytes; }
    std::span<const std::uint8_t> Bytes() const { return _bytes; }
    std::span<std::uint8_t> Row(int y) { return Bytes().subspan(y * RowBytes(), RowBytes()); }
    std::span<const std::uint8_t> Row(int y) const { return Bytes().subspan(y * RowBytes(), RowBytes()); }

    bool operator==(const Image&) const = default;

private:
    std::size_t RowBytes() const { return static_cast<std::size_t>(_width) * kChannels; }

    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _bytes;
};

/// The picture is too small or too narrow to serve as a trigger.
class UnusablePicture : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

}  // namespace kestu::tracking
