#pragma once

#include <map>

#include "platform/java_bridge.h"

namespace kestu::platform {

/// Adds the video format and the transformer, which transcodes with FFmpeg. Each transformation has a thread, from
/// which it calls its listener; releasing the transformer cancels them.
void AddTranscoderClasses(std::map<std::string, JavaRef>& classes);

}  // namespace kestu::platform
