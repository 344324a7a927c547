/*
 * Keeps pictures in main memory until a draw needs them, then hands them to OpenGL ES. The setters
 * only store pixels or options and mark what is stale; Bind makes the texture name on first use,
 * binds it, and then does the stale work, so the OpenGL calls of an upload happen where Bind is
 * called. Storage goes through the virtual Allocate, which the single-channel kind replaces with
 * empty storage that is filled by rows later.
 */
#include "engine/graphics/texture.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "engine/data/resources.h"
#include "engine/graphics/gpu.h"
#include "engine/image/codec.h"

namespace kestu::inline engine {
namespace {

/// Each pixel is the average of four.
Bitmap Halved(const Bitmap& source) {
    // Halves round down but stay at least 1, so 5 x 1 becomes 2 x 1. The last column or row of an
    // odd side above 1 is left out.
    Bitmap half(std::max(1, source.Width() / 2), std::max(1, source.Height() / 2));
    // A source one pixel wide has no right neighbour, so a step of 0 reads the same pixel twice.
    // The row above is clamped likewise.
    const int step = source.Width() > 1 ? 1 : 0;
    for (int y = 0; y < half.Height(); ++y) {
        const Pixel* lower = source.Row(2 * y).data();
        const Pixel* upper = source.Row(std::min(2 * y + 1, source.Height() - 1)).data();
        for (Pixel& pixel : half.Row(y)) {
            const Pixel a = lower[0], b = lower[step], c = upper[0], d = upper[step];
            // Adding 2 rounds to the nearest: a sum of 6 gives 2, not 1.
            pixel = {static_cast<std::uint8_t>((a.R + b.R + c.R + d.R + 2) / 4),
                     static_cast<std::uint8_t>((a.G + b.G + c.G + d.G + 2) / 4),
                     static_cast<std::uint8_t>((a.B + b.B + c.B + d.B + 2) / 4),
                     static_cast<std::uint8_t>((a.A + b.A + c.A + d.A + 2) / 4)};
            lower += 1 + step;
            upper += 1 + step;
        }
    }
    return half;
}

int LongerSide(const Bitmap& pixels) {
    return std::max(pixels.Width(), pixels.Height());
}

/// A panorama can be wider than the graphics processor allows; it is then shown coarser rather than not at all.
void Upload(const Bitmap& pixels, std::span<const Bitmap> mipmaps, int level = 0) {
    // The level only advances when a bitmap fits. With a limit of 4096 and mipmaps, 10000 x 5000
    // and 5000 x 2500 are skipped, and 2500 x 1250 becomes level 0.
    if (LongerSide(pixels) <= Gpu::Current().MaxTextureSide()) {
        glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, pixels.Width(), pixels.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.Pixels().data());
    } else if (mipmaps.empty()) {
        // Without mipmaps the halving is done here, again and again until the result fits.
        Upload(Halved(pixels), {});
    }
    if (!mipmaps.empty()) Upload(mipmaps.front(), mipmaps.subspan(1), level);
}

void ApplySampling(const TextureOptions& options) {
    const FilterMode filter = options.Filter;
    const GLint near = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint far = filter == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, near);
    // Point never reads mipmaps, even where they exist. A texture without them must not get a
    // mipmap filter, or OpenGL treats it as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, options.Mipmaps && filter != FilterMode::Point ? far : near);
    const auto wrap = [](WrapMode mode) {
        return mode == WrapMode::Repeat           ? GL_REPEAT
               : mode == WrapMode::MirroredRepeat ? GL_MIRRORED_REPEAT
                                                  : GL_CLAMP_TO_EDGE;
    };
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap(options.WrapU));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap(options.WrapV));
}

}  // namespace

Texture::Texture(Bitmap pixels, TextureOptions options) : _options(options) {
    // Reads HasAlpha and Mipmaps, so the options must be set by now.
    SetPixels(std::move(pixels));
}

Texture::Texture(Vector2Int size, TextureOptions options) : _size(size), _options(options) {
    // Nothing coarser is tried here, unlike in Upload: the size must fit as it is.
    if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > Gpu::Current().MaxTextureSide()) {
        throw std::invalid_argument("A texture cannot be " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                                    ".");
    }
}

Texture::~Texture() {
    if (IsOnGpu()) glDeleteTextures(1, &_name);
}

const Bitmap& Texture::Pixels() const {
    if (!IsReadable()) throw std::logic_error("The texture is not readable.");
    return _pixels;
}

void Texture::SetOpaquePixels(Bitmap pixels) {
    if (pixels.Empty()) throw std::invalid_argument("A texture needs at least one pixel.");
    _size = {pixels.Width(), pixels.Height()};
    _pixels = std::move(pixels);
    _opaque = _storageIsStale = true;

    // Made here, which is often on another thread: a software renderer would take longer over them than a frame lasts.
    _mipmaps.clear();
    // Goes on to 1 x 1, since a mipmap filter needs the whole chain: 5 x 3 gives 2 x 1 and 1 x 1.
    // Each half is complete before the vector can grow and move the one it was read from.
    for (const Bitmap* last = &_pixels; _options.Mipmaps && LongerSide(*last) > 1;)
        last = &_mipmaps.emplace_back(Halved(*last));
}

void Texture::SetPixels(Bitmap pixels) {
    if (!HasAlpha()) {
        for (Pixel& pixel : pixels.Pixels()) pixel.A = 255;
    }
    SetOpaquePixels(std::move(pixels));
    // Corrects the flag that SetOpaquePixels has just set to true.
    _opaque = !HasAlpha() || std::ranges::all_of(_pixels.Pixels(), [](Pixel pixel) { return pixel.A == 255; });
}

void Texture::SetFilter(FilterMode filter) {
    // The |= keeps a change that is still waiting for Bind, even if this call changes nothing.
    _filterIsStale |= std::exchange(_options.Filter, filter) != filter;
}

void Texture::Bind() {
    if (_name == 0) {
        _gpu = &Gpu::Current();
        glGenTextures(1, &_name);
    }
    // Comes before the two steps below, which act on whichever texture is bound.
    glBindTexture(GL_TEXTURE_2D, _name);
    if (std::exchange(_storageIsStale, false)) Allocate();
    if (std::exchange(_filterIsStale, false)) ApplySampling(_options);
}

void Texture::Allocate() {
    // The mipmaps are given up with the upload; new pixels bring new ones.
    Upload(_pixels, std::exchange(_mipmaps, {}));
    if (!IsReadable()) _pixels = {};
}

void SingleChannelTexture::Allocate() {
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_R8, Width(), Height());
}

void SingleChannelTexture::UploadRows(int firstRow, std::span<const std::uint8_t> texels) {
    // Also makes the storage on the first call, before rows are written into it.
    Bind();
    // Rows are tightly packed bytes. With the default alignment of 4, a row of 5 texels would be
    // read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, Width(), static_cast<int>(texels.size()) / Width(), GL_RED,
                    GL_UNSIGNED_BYTE, texels.data());
}

void ReadData(const DataValue& value, std::shared_ptr<Texture>& out) {
    // Cleared first, so a null value or a failed load does not leave the previous texture in
    // place.
    out = nullptr;
    if (value.IsNull()) return;
    out = value.Files().Shared<Texture>(value.Text(), [](const std::string& bytes) {
        return std::make_shared<Texture>(DecodeImage(bytes), TextureOptions{.Readable = false});
    });
}

}  // namespace kestu::inline engine
