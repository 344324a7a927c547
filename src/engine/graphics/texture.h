#pragma once

#include <memory>

#include "engine/base/ref.h"
#include "engine/image/bitmap.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace kestu::inline engine {

class DataValue;
class Gpu;

enum class FilterMode { Point, Bilinear, Trilinear };
/// What is drawn beyond an edge: that edge drawn on, the picture again, or the picture mirrored.
enum class WrapMode { ClampToEdge, Repeat, MirroredRepeat };

struct TextureOptions {
    /// Keeps the pixels in main memory as well.
    bool Readable = true;
    /// Lets it be drawn much smaller than it is without shimmering.
    bool Mipmaps = true;
    /// Without, every pixel is made opaque.
    bool HasAlpha = true;
    FilterMode Filter = FilterMode::Bilinear;
    WrapMode WrapU = WrapMode::ClampToEdge, WrapV = WrapMode::ClampToEdge;
};

/// A picture that can be drawn, shared by std::shared_ptr and freed with its last holder. It goes to the graphics
/// processor when it is first used there, so it can be made on any thread.
class Texture {
public:
    /// Throws std::invalid_argument for an empty bitmap.
    explicit Texture(Bitmap pixels, TextureOptions options = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture();

    int Width() const { return _size.x; }
    int Height() const { return _size.y; }
    Vector2Int Size() const { return _size; }
    bool HasAlpha() const { return _options.HasAlpha; }
    /// Whether every pixel is known to be opaque.
    bool IsOpaque() const { return _opaque; }

    /// Whether its colours have been multiplied by their alpha already.
    virtual bool IsPremultiplied() const { return false; }

    bool IsReadable() const { return _options.Readable; }
    /// Throws std::logic_error unless it is readable.
    const Bitmap& Pixels() const;
    /// The size may change.
    void SetPixels(Bitmap pixels);
    /// For pixels that are known to be opaque, such as a video's: it spares a pass over them.
    void SetOpaquePixels(Bitmap pixels);

    FilterMode Filter() const { return _options.Filter; }
    void SetFilter(FilterMode filter);

    /// For the renderer: makes it the texture that draws read.
    void Bind();

protected:
    /// Without pixels of its own: `Allocate` makes its storage.
    Texture(Vector2Int size, TextureOptions options);
    virtual void Allocate();
    unsigned Name() const { return _name; }
    bool IsOnGpu() const { return static_cast<bool>(_gpu); }

private:
    Vector2Int _size;
    TextureOptions _options;
    Bitmap _pixels;
    std::vector<Bitmap> _mipmaps;
    Ref<Gpu> _gpu;
    unsigned _name = 0;
    bool _opaque = false;
    bool _storageIsStale = true;
    bool _filterIsStale = true;
};

/// One byte a texel, for distance fields.
class SingleChannelTexture final : public Texture {
public:
    explicit SingleChannelTexture(Vector2Int size) : Texture(size, {.Readable = false, .Mipmaps = false}) {}

    /// Replaces whole rows from `firstRow` on; row 0 is at v = 0.
    void UploadRows(int firstRow, std::span<const std::uint8_t> texels);

private:
    void Allocate() override;
};

/// The name of a JPEG or PNG file, with its extension.
void ReadData(const DataValue& value, std::shared_ptr<Texture>& out);

}  // namespace kestu::inline engine
