#pragma once

#include "engine/image/bitmap.h"
#include "tracking/image.h"

// The engine's pictures start at the bottom, the camera's and the tracker's at the top.

namespace kestu::platform {

Bitmap ToBitmap(const tracking::Image& image);
tracking::Image ToImage(const Bitmap& bitmap);

}  // namespace kestu::platform
