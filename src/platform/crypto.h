#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestu::platform {

/// Fit for a secret.
std::string RandomBytes(std::size_t count);
std::string Sha256(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view message);

std::optional<std::string> FromBase64(std::string_view text);
/// The URL alphabet, without padding.
std::string ToBase64Url(std::string_view bytes);
std::optional<std::string> FromBase64Url(std::string_view text);

// A text as the C libraries take it.
inline const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}
inline unsigned char* Bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

}  // namespace kestu::platform
