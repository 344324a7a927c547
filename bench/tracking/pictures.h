#pragma once

#include <filesystem>
#include <vector>

#include "engine/image/bitmap.h"
#include "tracking/image.h"

namespace kestu::bench {

tracking::Image ToImage(const Bitmap& bitmap);

/// The folder's JPEG and PNG files, in name order. Throws std::runtime_error if it cannot be read or has none.
std::vector<std::filesystem::path> PictureFiles(const std::filesystem::path& folder);

}  // namespace kestu::bench
