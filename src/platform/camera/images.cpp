/*
 * Turns the camera's pictures into the engine's and back, reversing the order of the rows.
 */
#include "platform/camera/images.h"

#include <cstring>

namespace kestu::platform {

Bitmap ToBitmap(const tracking::Image& image) {
    if (image.Empty()) return {};
    Bitmap bitmap(image.Width(), image.Height());
    // With 3 rows, row 0 goes to row 2 and row 1 stays.
    for (int y = 0; y < image.Height(); ++y)
        std::memcpy(bitmap.Row(image.Height() - 1 - y).data(), image.Row(y).data(), image.Row(y).size());
    return bitmap;
}

tracking::Image ToImage(const Bitmap& bitmap) {
    return tracking::Image::FromBottomUp(bitmap.Width(), bitmap.Height(), std::as_bytes(bitmap.Pixels()));
}

}  // namespace kestu::platform
