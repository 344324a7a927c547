#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/image/bitmap.h"

// JPEG and PNG, both ways. Encoded bytes travel in std::string, as they do over HTTP. Safe on any thread.

namespace kestu::inline engine {

/// The bytes are no image, or are cut off, corrupt or too large.
class ImageError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Larger pictures are refused from their header, before any memory is taken for them.
constexpr long kMaxImagePixels = 128'000'000;
constexpr int kMaxImageSide = 32'768;

enum class ImageFormat { Jpeg, Png };

struct ImageInfo {
    ImageFormat Format;
    int Width;
    int Height;
};

/// Reads the header only. Throws ImageError.
ImageInfo InspectImage(std::string_view bytes);
/// Throws ImageError. With `neededSide`, a JPEG may come out smaller, though no shorter than that on its longer side,
/// which saves most of the time and memory.
Bitmap DecodeImage(std::string_view bytes, int neededSide = kMaxImageSide);
/// Throws ImageError, which names the file.
Bitmap LoadImage(const std::filesystem::path& file);

/// Alpha is dropped. Throws ImageError for an empty bitmap.
std::string EncodeJpeg(const Bitmap& bitmap, int quality = 75);
std::string EncodePng(const Bitmap& bitmap);
/// Writes a PNG, or a JPEG when the name ends in .jpg or .jpeg. Throws ImageError.
void SaveImage(const Bitmap& bitmap, const std::filesystem::path& file, int jpegQuality = 75);

}  // namespace kestu::inline engine
