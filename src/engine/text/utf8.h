#pragma once

#include <string>
#include <string_view>

namespace kestu::inline engine {

/// With U+FFFD in place of every NUL and every byte that is not part of a character.
std::string RepairUtf8(std::string_view text);
/// The longest start of valid text that has at most `bytes` bytes and splits no character.
std::string_view Utf8Prefix(std::string_view text, std::size_t bytes);

}  // namespace kestu::inline engine
