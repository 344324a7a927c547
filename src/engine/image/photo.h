#pragma once

#include "engine/image/codec.h"

namespace kestu::inline engine {

/// How a camera has stored its picture, by EXIF's numbers. Each names what shows it upright; turns are clockwise.
enum class ImageOrientation {
    Normal = 1,
    FlipHorizontal,
    Rotate180,
    FlipVertical,
    Transpose,
    Rotate90,
    Transverse,
    Rotate270,
};

/// `Normal` for a picture that does not say.
ImageOrientation ReadOrientation(std::string_view bytes);
Bitmap Upright(const Bitmap& stored, ImageOrientation orientation);
/// Each new pixel is the average of those that it covers.
Bitmap Resized(Bitmap picture, int width, int height);
/// Resized, if need be, until neither side exceeds `maxSide`, in the same proportions.
Bitmap Shrunk(Bitmap picture, int maxSide);
/// Opaque, as a print of it shows: white paper where it is transparent. For a JPEG, which has no alpha.
Bitmap LaidOnWhite(Bitmap picture);

/// The picture upright and shrunk. Throws ImageError. Safe on any thread.
Bitmap DecodePhoto(std::string_view bytes, int maxSide);

}  // namespace kestu::inline engine
