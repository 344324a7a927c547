/*
 * Textures are scaled, cropped, turned and encoded here by way of bitmaps in main memory. Scaling
 * draws the source into a render target and reads that back, while cropping and turning work on
 * the pixels of a readable texture. The text encoders chain up: pixels become JPEG on a white
 * ground, and the JPEG becomes Base64. New textures take over the source's alpha setting through
 * `Like`.
 */
#include "core/utilities/texture_utilities.h"

#include <algorithm>

#include <openssl/evp.h>

#include "engine/base/log.h"
#include "engine/graphics/render_texture.h"
#include "engine/image/photo.h"

namespace kestu::core {
namespace TextureUtilities {
namespace {

Bitmap DrawnAt(const TexturePtr& source, Vector2Int size) {
    RenderTexture target(size);
    target.CopyFrom(source);
    return target.ReadPixels();
}

Bitmap ScaledPixels(const TexturePtr& source, Vector2Int size, FilterMode mode) {
    // The texture is shared with others, so its own filter is put back after the draw.
    const FilterMode before = source->Filter();
    source->SetFilter(mode);
    Bitmap pixels = DrawnAt(source, size);
    source->SetFilter(before);
    return pixels;
}

TexturePtr Like(const TexturePtr& source, Bitmap pixels) {
    return std::make_shared<Texture>(std::move(pixels), TextureOptions{.HasAlpha = source->HasAlpha()});
}

std::string ToBase64(const std::string& bytes) {
    // Base64 needs four characters for every three bytes begun, and `EVP_EncodeBlock` also writes
    // a closing zero. For 4 bytes that makes 9 characters of room; the returned length, 8, then
    // cuts off the zero.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size())));
    return text;
}

/// A sliver of a picture still has one pixel across.
int RoundedSide(float side) {
    return std::max(1, static_cast<int>(std::nearbyint(side)));
}

}  // namespace

TexturePtr GetReadableTexture(const TexturePtr& source) {
    return source->IsReadable() ? source : Like(source, DrawnAt(source, source->Size()));
}

std::string TextureToJPG(const TexturePtr& texture) {
    return EncodeJpeg(LaidOnWhite(GetReadableTexture(texture)->Pixels()));
}

std::string TextureToPNG(const TexturePtr& texture) {
    return EncodePng(GetReadableTexture(texture)->Pixels());
}

std::string ConvertToBase64String(const TexturePtr& source) {
    return ToBase64(TextureToJPG(source));
}

std::string CreateBase64Thumbnail(const TexturePtr& texture, int size) {
    return CreateBase64Thumbnail(GetReadableTexture(texture)->Pixels(), size);
}

std::string CreateBase64Thumbnail(const Bitmap& picture, int size) {
    // A picture of 400 by 300 gives a square of 300 that starts at (50, 0).
    const Vector2Int whole(picture.Width(), picture.Height()), square(std::min(whole.x, whole.y));
    return ToBase64(EncodeJpeg(LaidOnWhite(Resized(CutPixels(picture, (whole - square) / 2, square), size, size))));
}

TexturePtr TextureClamp(const TexturePtr& texture, int size) {
    Vector2Int clamped = texture->Size();
    if (clamped.x <= size && clamped.y <= size) return texture;

    // The ratio comes from the original size and serves both steps. With a limit of 1024, 2000 by
    // 4000 has ratio 2: the first step gives 1024 by 2048, which is still too high, and the second
    // gives 512 by 1024.
    const float ratio = static_cast<float>(clamped.y) / static_cast<float>(clamped.x);
    if (clamped.x > size) clamped = {size, RoundedSide(ratio * static_cast<float>(size))};
    if (clamped.y > size) clamped = {RoundedSide(static_cast<float>(size) / ratio), size};
    Log("Clamped Texture: {} / {}", clamped.x, clamped.y);
    return ScaleCopy(texture, clamped.x, clamped.y);
}

TexturePtr ScaleCopy(const TexturePtr& src, int width, int height, FilterMode mode) {
    return Like(src, ScaledPixels(src, {width, height}, mode));
}

void Scale(const TexturePtr& tex, int width, int height, FilterMode mode) {
    // The pixels are replaced in place, so everyone who holds this texture sees the new size.
    tex->SetPixels(ScaledPixels(tex, {width, height}, mode));
}

TexturePtr TextureRotate(const TexturePtr& texture, bool clockwise) {
    const TexturePtr readable = GetReadableTexture(texture);
    const Bitmap& source = readable->Pixels();
    // Width and height change places. Row 0 is the bottom one, so a clockwise turn takes the
    // bottom left pixel to the top left: in a picture 3 wide and 2 high, (0, 0) goes to (0, 2) and
    // (2, 0) goes to (0, 0).
    Bitmap turned(source.Height(), source.Width());
    for (int y = 0; y < source.Height(); ++y) {
        for (int x = 0; x < source.Width(); ++x) {
            (clockwise ? turned.At(y, source.Width() - 1 - x) : turned.At(source.Height() - 1 - y, x)) =
                source.At(x, y);
        }
    }
    return Like(texture, std::move(turned));
}

TexturePtr CropTexture(const TexturePtr& texture, Vector2 size) {
    const Vector2 margin = (Vector2(texture->Size()) - size) / 2.f;
    // Put as a negation so that a size that is not a number fails the comparisons too, and returns
    // the texture as it is.
    if (!(size.x >= 1 && size.y >= 1 && margin.x >= 0 && margin.y >= 0)) return texture;

    return Like(texture, CutPixels(GetReadableTexture(texture)->Pixels(), margin, size));
}

Bitmap CutPixels(const Bitmap& picture, Vector2Int from, Vector2Int size) {
    Bitmap block(size.x, size.y);
    // Only the overlap with the picture is copied. With `from.x` at -2 and a width of 5, columns 0
    // to 2 of the picture land in columns 2 to 4 of the block.
    const Vector2Int min = glm::max(from, 0), max = glm::min(from + size, {picture.Width(), picture.Height()});
    // The test on x keeps a block that lies wholly to one side from asking for a span of negative
    // length.
    for (int y = min.y; y < max.y && min.x < max.x; ++y)
        std::ranges::copy(picture.Row(y).subspan(min.x, max.x - min.x), &block.At(min.x - from.x, y - from.y));
    return block;
}

}  // namespace TextureUtilities

}  // namespace kestu::core
