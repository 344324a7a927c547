#pragma once

#include <string>

#include "engine/graphics/texture.h"

// None of these changes its input, except `Scale`. They block while pixels come back from the graphics processor.

namespace kestu::core {
namespace TextureUtilities {

using TexturePtr = std::shared_ptr<Texture>;

/// The texture itself if it is readable, else a readable copy.
TexturePtr GetReadableTexture(const TexturePtr& source);

std::string TextureToJPG(const TexturePtr& texture);
std::string TextureToPNG(const TexturePtr& texture);
/// Of its JPEG.
std::string ConvertToBase64String(const TexturePtr& source);
/// Of the JPEG of its centre square, `size` pixels wide.
std::string CreateBase64Thumbnail(const TexturePtr& texture, int size = 256);
/// Safe on any thread.
std::string CreateBase64Thumbnail(const Bitmap& picture, int size = 256);

/// Scaled so that neither side exceeds `size`; the texture itself if it fits.
TexturePtr TextureClamp(const TexturePtr& texture, int size = 1024);
TexturePtr ScaleCopy(const TexturePtr& src, int width, int height, FilterMode mode = FilterMode::Trilinear);
void Scale(const TexturePtr& tex, int width, int height, FilterMode mode = FilterMode::Trilinear);
/// By a quarter turn.
TexturePtr TextureRotate(const TexturePtr& texture, bool clockwise);
/// The centre block of that size in pixels; the texture itself if there is no such block.
TexturePtr CropTexture(const TexturePtr& texture, Vector2 size);
/// The block with that bottom left corner. Where it reaches outside the picture it is transparent.
Bitmap CutPixels(const Bitmap& picture, Vector2Int from, Vector2Int size);

}  // namespace TextureUtilities

}  // namespace kestu::core
