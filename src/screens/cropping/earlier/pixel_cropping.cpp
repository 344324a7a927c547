/*
 * Does the pixel work of cropping: PaddedSize and Padded give the picture its margin, TurnedLike
 * turns it within that, and CutOut takes a block from it. ShareOf turns places in the layout into
 * fractions that callers multiply by a size in pixels.
 */
#include "screens/cropping/earlier/pixel_cropping.h"

#include "core/utilities/texture_utilities.h"
#include "engine/image/codec.h"
#include "screens/cropping/crop_geometry.h"

namespace kestu::screens {

using core::TextureUtilities::CutPixels;

Vector2 PaddedSize(const Texture& picture, int diagonal) {
    const float aspectRatio = AspectRatioOf(picture), side = static_cast<float>(diagonal);
    return aspectRatio >= 1 ? Vector2(aspectRatio * side, side) : Vector2(side, side / aspectRatio);
}

Bitmap Padded(const Bitmap& picture, Vector2Int size) {
    // A picture of 10000 by 10 has a diagonal of about 10000, and would be padded to 10 million by
    // 10000.
    if (long{size.x} * size.y > kMaxImagePixels) throw std::length_error("The picture is too narrow to be turned.");
    const Vector2Int offset = (size - Vector2Int(picture.Width(), picture.Height())) / 2;
    Log("Start: {}, {}", offset.x, offset.y);
    // Starts before the picture's first pixel, which so lands at the offset.
    Bitmap padded = CutPixels(picture, -offset, size);
    for (Pixel& pixel : padded.Pixels()) {
        const auto faded = [alpha = pixel.A](int value) { return static_cast<std::uint8_t>(value * alpha / 255); };
        pixel = {faded(pixel.R), faded(pixel.G), faded(pixel.B), faded(pixel.A)};
    }
    return padded;
}

Bitmap TurnedLike(Bitmap picture, const RectTransform& turned) {
    constexpr float kSlack = 0.01f;  // An angle of 90 may read back as 89.9999.
    // Parts of a degree are dropped. The remainder turns 359.995, which the slack lifts to 360,
    // into 0.
    const int degrees = static_cast<int>(turned.LocalEulerAngles().z + kSlack) % 360;
    if (degrees == 0) return picture;

    const float angle = glm::radians(static_cast<float>(degrees)), sin = std::sin(angle), cos = std::cos(angle);
    const Vector2Int size(picture.Width(), picture.Height());
    const Vector2 middle = size / 2;
    Bitmap result(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const Vector2 d = Vector2(x, y) - middle;
            // Works backwards from the result, so that turning leaves no holes in it: at 90
            // degrees the pixel 10 above the middle comes from 10 to the right of it.
            const Vector2Int from = middle + Vector2(sin * d.y + cos * d.x, cos * d.y - sin * d.x);
            if (from.x >= 0 && from.y >= 0 && from.x < size.x && from.y < size.y)
                result.At(x, y) = picture.At(from.x, from.y);
        }
    }
    return result;
}

std::shared_ptr<Texture> CutOut(const Bitmap& picture, Vector2 from, Vector2 size) {
    return std::make_shared<Texture>(CutPixels(picture, glm::floor(from), glm::max(size, 1.f)));
}

Vector2 ShareOf(Vector2 point, Vector2 size) {
    // In 500 units, -125 gives 0.25; -300 lies outside and gives 0.
    return glm::clamp(point / size + 0.5f, 0.f, 1.f);
}

Rect ShareOf(const RectTransform& selection, Vector2 areaSize) {
    return {ShareOf(selection.LocalRect().Min + Vector2(selection.LocalPosition()), areaSize),
            selection.Size() / areaSize};
}

}  // namespace kestu::screens
