#pragma once

#include <filesystem>

#include "engine/media/media_error.h"

namespace kestu::inline engine {

/// Throws MediaError, saying why, unless the file holds a video stream whose first picture decodes. Blocks; safe on
/// any thread.
void ProbeVideo(const std::filesystem::path& file);

}  // namespace kestu::inline engine
