/*
 * Reads a file's bytes unchanged into a string.
 */
#include "engine/base/files.h"

#include <fstream>
#include <sstream>

namespace kestu::inline engine {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::error_code ignored;
    const std::ifstream stream(file, std::ios::binary);
    // Opening a folder as a stream can succeed on Linux, so folders are ruled out separately.
    if (!stream || std::filesystem::is_directory(file, ignored)) return std::nullopt;
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

}  // namespace kestu::inline engine
