#pragma once

#include <filesystem>

#include "engine/graphics/texture.h"
#include "engine/image/photo.h"
#include "engine/media/video_file.h"
#include "engine/tasks/task.h"

namespace kestu::platform {

// Reading the user's pictures and videos, off the main thread. No file is changed, and one that cannot be read is no
// error: the result is then empty, and the log says why.

struct ImageProperties {
    /// As stored, before `Orientation`.
    int Width = 0, Height = 0;
    std::string MimeType;
    ImageOrientation Orientation = ImageOrientation::Normal;
};

Task<ImageProperties> GetImageProperties(std::filesystem::path file);
Task<VideoProperties> GetVideoProperties(std::filesystem::path file);

/// Both are upright, and have no side longer than `maxSize`. The thumbnail is readable.
Task<std::shared_ptr<Texture>> LoadImageAtPath(std::filesystem::path file, int maxSize,
                                               TextureOptions options = {.Readable = false});
Task<std::shared_ptr<Texture>> GetVideoThumbnail(std::filesystem::path file, int maxSize);

}  // namespace kestu::platform
