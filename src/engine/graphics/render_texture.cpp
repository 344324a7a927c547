/*
 * Gives a texture a framebuffer, so that it can be drawn into, filled from another texture and
 * read back. `_premultiplied` records which form of alpha the pixels have, and `ReadPixels` uses
 * it to return straight alpha. Clearing, copying and reading all leave this texture bound as the
 * target.
 */
#include "engine/graphics/render_texture.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "engine/graphics/gpu.h"

namespace kestu::inline engine {

RenderTexture::~RenderTexture() {
    if (IsOnGpu()) glDeleteFramebuffers(1, &_framebuffer);
}

void RenderTexture::Allocate() {
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, Width(), Height());
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);  // This may be its first use as a picture, in the middle of a pass.
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Name(), 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // New storage has undefined contents, so it is cleared while its framebuffer is bound. The
    // former target is restored before a failure throws.
    if (complete) Gpu::Current().Clear(kClear);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    if (!complete) throw std::runtime_error("The graphics processor has no room for a render texture.");
}

void RenderTexture::BindFramebuffer() {
    // Must come first: until `Allocate` has run, `_framebuffer` is 0, which means the screen.
    Bind();
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, Width(), Height());
}

void RenderTexture::BindAsTarget() {
    BindFramebuffer();
    _premultiplied = true;
}

void RenderTexture::Clear(Color color) {
    BindAsTarget();
    Gpu::Current().Clear(color);
}

void RenderTexture::CopyFrom(const std::shared_ptr<Texture>& source) {
    BindFramebuffer();
    Gpu::Current().Copy(source);
    _premultiplied = source->IsPremultiplied();
}

Bitmap RenderTexture::ReadPixels() {
    BindFramebuffer();
    Bitmap pixels = Gpu::Current().ReadPixels(Size());
    if (!_premultiplied) return pixels;
    for (Pixel& pixel : pixels.Pixels()) {
        // Alpha 0 would divide by zero, and 255 changes nothing. Otherwise the division rounds: 64
        // at alpha 128 becomes 128.
        if (pixel.A == 0 || pixel.A == 255) continue;
        for (std::uint8_t* channel : {&pixel.R, &pixel.G, &pixel.B}) {
            *channel = static_cast<std::uint8_t>(std::min(255, (*channel * 255 + pixel.A / 2) / pixel.A));
        }
    }
    return pixels;
}

}  // namespace kestu::inline engine
