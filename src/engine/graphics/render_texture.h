#pragma once

#include "engine/graphics/texture.h"

namespace kestu::inline engine {

/// A texture that is drawn into. It is not readable in the sense of `Pixels`; `ReadPixels` fetches a copy.
class RenderTexture final : public Texture {
public:
    /// Transparent at first. Throws std::invalid_argument for a size that the graphics processor cannot have.
    explicit RenderTexture(Vector2Int size) : Texture(size, {.Readable = false, .Mipmaps = false}) {}
    ~RenderTexture() override;

    void Clear(Color color);
    /// Replaces its pixels with the source's, stretched over it with the source's filter.
    void CopyFrom(const std::shared_ptr<Texture>& source);
    /// Waits for the graphics processor.
    Bitmap ReadPixels();

    /// For the renderer: makes it the target of draws, which blend in premultiplied colour.
    void BindAsTarget();
    bool IsPremultiplied() const override { return _premultiplied; }

private:
    void Allocate() override;
    void BindFramebuffer();

    unsigned _framebuffer = 0;
    bool _premultiplied = true;  // Only a copy is not, so that reading it back gives the source's very pixels.
};

}  // namespace kestu::inline engine
