#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestu::backend {

/// 128 random bits in hexadecimal: fit for an id and for a secret.
std::string RandomId();

std::string Sha256(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);
/// Takes the same time wherever the two differ.
bool SameSecret(std::string_view a, std::string_view b);

/// How many passwords are hashed at once; each hash takes a large block of memory. Others wait their turn.
constexpr int kConcurrentHashes = 3;

/// Argon2id, with its salt and parameters.
std::string HashPassword(std::string_view password);
bool PasswordMatches(const std::string& hash, std::string_view password);

std::string Hex(std::string_view bytes);
std::string Base64(std::string_view bytes);
/// The URL alphabet, without padding.
std::string Base64Url(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);
/// Not empty, and nothing but letters, digits, hyphens and underscores.
bool IsUrlSafe(std::string_view text);

}  // namespace kestu::backend
