/*
 * Scales pictures, turns them upright and lays them on white. Scaling works out for each axis
 * which source pixels a new one covers, then averages over every pair of column and row.
 * DecodePhoto joins the steps: the header gives the final size, the decoder comes near it cheaply,
 * Resized reaches it exactly, and Upright turns the result, by then small.
 */
#include "engine/image/photo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include <libexif/exif-data.h>

namespace kestu::inline engine {
namespace {

/// The source pixels that one new pixel covers along an axis, and how much of each. It covers one pixel's width at
/// least, which makes an enlargement bilinear.
struct Footprint {
    // The weights belong to consecutive pixels from `First` on and add up to 1, but for rounding.
    int First;
    std::vector<float> Weights;
};

// Halving 4 pixels to 2 gives each new one two weights of 0.5. Enlarging 2 to 4, the second new
// pixel spans 0.25 to 1.25 and so takes 0.75 of the first and 0.25 of the next.
std::vector<Footprint> Footprints(int from, int to) {
    const double step = static_cast<double>(from) / to;
    std::vector<Footprint> footprints;
    for (int i = 0; i < to; ++i) {
        const double middle = (i + 0.5) * step, reach = std::max(step, 1.0) / 2;
        // Cut off at the picture's edges. Dividing by what is left, below, keeps the sum at 1, so
        // edges do not darken.
        const double start = std::max(middle - reach, 0.0), end = std::min<double>(middle + reach, from);
        Footprint& footprint = footprints.emplace_back(Footprint{static_cast<int>(start), {}});
        for (int at = footprint.First; at < end; ++at) {
            const double covered = std::min<double>(end, at + 1) - std::max<double>(start, at);
            footprint.Weights.push_back(static_cast<float>(covered / (end - start)));
        }
    }
    return footprints;
}

/// Colours count by their alpha, so that what is transparent does not bleed into its neighbours.
Pixel Average(const Bitmap& picture, const Footprint& across, const Footprint& up) {
    float red = 0, green = 0, blue = 0, alpha = 0;
    for (int y = up.First; const float rowWeight : up.Weights) {
        for (const Pixel* pixel = &picture.Row(y++)[across.First]; const float weight : across.Weights) {
            const float share = rowWeight * weight * static_cast<float>(pixel->A);
            red += share * static_cast<float>(pixel->R);
            green += share * static_cast<float>(pixel->G);
            blue += share * static_cast<float>(pixel->B);
            alpha += share;
            ++pixel;
        }
    }
    // Wholly transparent, so there is no colour to average and nothing to divide by.
    if (alpha == 0) return {};
    const auto byte = [](float value) { return static_cast<std::uint8_t>(std::min(std::lround(value), 255L)); };
    // Colours are divided by the alpha they were weighted with; alpha needs no division, as the
    // weights add up to 1. An opaque red of 200 and a clear pixel, half each, give red 200 with
    // alpha 128.
    return {byte(red / alpha), byte(green / alpha), byte(blue / alpha), byte(alpha)};
}

// Never enlarges. 4000 x 3000 within 1024 becomes 1024 x 768, and a very thin side stops at 1
// rather than vanish.
std::array<int, 2> SizeWithin(int width, int height, int maxSide) {
    const double scale = std::min(1.0, static_cast<double>(maxSide) / std::max(width, height));
    const auto scaled = [scale](int side) { return std::max(1, static_cast<int>(std::lround(side * scale))); };
    return {scaled(width), scaled(height)};
}

}  // namespace

ImageOrientation ReadOrientation(std::string_view bytes) {
    const std::unique_ptr<ExifData, decltype(&exif_data_unref)> exif(
        exif_data_new_from_data(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), exif_data_unref);
    const ExifEntry* entry = exif ? exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION) : nullptr;
    // The value is read as two bytes, so an entry of another type or a shorter one must not get
    // past here.
    if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->size < 2) return ImageOrientation::Normal;
    // Each EXIF block declares its own byte order.
    const int value = exif_get_short(entry->data, exif_data_get_byte_order(exif.get()));
    return value >= 1 && value <= 8 ? static_cast<ImageOrientation>(value) : ImageOrientation::Normal;
}

// Mirrors along the stored axes first and swaps them afterwards. As y counts upwards, Rotate90
// takes the top left of a 3 x 2 picture, (0, 1), to (1, 2), the top right of the 2 x 3 result.
Bitmap Upright(const Bitmap& stored, ImageOrientation orientation) {
    using enum ImageOrientation;
    const auto isOneOf = [orientation](auto... these) { return ((orientation == these) || ...); };
    const bool swapsAxes = isOneOf(Transpose, Rotate90, Transverse, Rotate270);
    const bool mirrorsX = isOneOf(FlipHorizontal, Rotate180, Transpose, Rotate90);
    const bool mirrorsY = isOneOf(FlipVertical, Rotate180, Transpose, Rotate270);

    Bitmap upright = swapsAxes ? Bitmap(stored.Height(), stored.Width()) : Bitmap(stored.Width(), stored.Height());
    for (int y = 0; y < stored.Height(); ++y) {
        for (int x = 0; x < stored.Width(); ++x) {
            const int u = mirrorsX ? stored.Width() - 1 - x : x, v = mirrorsY ? stored.Height() - 1 - y : y;
            (swapsAxes ? upright.At(v, u) : upright.At(u, v)) = stored.At(x, y);
        }
    }
    return upright;
}

Bitmap Resized(Bitmap picture, int width, int height) {
    if (width == picture.Width() && height == picture.Height()) return picture;
    Bitmap resized(width, height);
    // Worked out once per axis, since all rows share the same columns and all columns the same
    // rows.
    const auto columns = Footprints(picture.Width(), width), rows = Footprints(picture.Height(), height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) resized.At(x, y) = Average(picture, columns[x], rows[y]);
    }
    return resized;
}

Bitmap Shrunk(Bitmap picture, int maxSide) {
    const auto [width, height] = SizeWithin(picture.Width(), picture.Height(), maxSide);
    return Resized(std::move(picture), width, height);
}

Bitmap LaidOnWhite(Bitmap picture) {
    for (Pixel& pixel : picture.Pixels()) {
        // Alpha 51 leaves 204 of paper, so a channel of 100 becomes 224. The 127 added below
        // rounds to the nearest value.
        const int paper = 255 - pixel.A;
        for (std::uint8_t* channel : {&pixel.R, &pixel.G, &pixel.B})
            *channel = static_cast<std::uint8_t>((*channel * pixel.A + 255 * paper + 127) / 255);
        // Only now, because all three channels were mixed by the old alpha.
        pixel.A = 255;
    }
    return picture;
}

Bitmap DecodePhoto(std::string_view bytes, int maxSide) {
    const ImageInfo info = InspectImage(bytes);
    // Taken from the header, as the decoder's rounding may have shifted the proportions slightly.
    // A later quarter turn swaps the sides but keeps the longer one within `maxSide`.
    const auto [width, height] = SizeWithin(info.Width, info.Height, maxSide);
    return Upright(Resized(DecodeImage(bytes, maxSide), width, height), ReadOrientation(bytes));
}

}  // namespace kestu::inline engine
