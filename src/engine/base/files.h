#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kestu::inline engine {

/// Nothing for a file that is missing or cannot be read, or for a folder.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace kestu::inline engine
