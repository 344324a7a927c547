#pragma once

#include <filesystem>
#include <functional>
#include <stop_token>

#include "engine/media/media_error.h"
#include "engine/media/video_format.h"

namespace kestu::inline engine {

/// Writes `source` anew as H.264 in MP4. The format's size is that of the stored picture, and the rotation is kept. A
/// faster source loses frames; a slower one keeps its rate. The video's bit rate stays a tenth below the source
/// video's own. The sound is copied, or made AAC, of no more bits than it had, if MP4 cannot hold it.
///
/// Blocks, on any thread, and calls `progress` there at each whole percent, with a share that ends at 1. Returns false
/// if it was stopped, and throws MediaError if it fails; either way no `target` is left.
bool Transcode(const std::filesystem::path& source, const std::filesystem::path& target, const VideoFormat& format,
               const std::function<void(float)>& progress = {}, const std::stop_token& stop = {});

}  // namespace kestu::inline engine
