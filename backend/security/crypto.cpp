/*
 * Wraps libsodium in functions that take and return strings: random ids, digests, password hashes
 * and text encodings. Digests are raw bytes, which callers pass to Hex or Base64Url when they need
 * text. Hashing and checking passwords share one set of turns, which limits the memory they use
 * together.
 */
#include "backend/security/crypto.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

#include <sodium.h>

#include "backend/security/turns.h"

namespace kestu::backend {
namespace {

void NeedSodium() {
    // Runs once, even if several threads arrive together. A result of 1 means that the library was
    // already started, so only negative ones are failures.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("Cannot start libsodium");
}

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

std::string Encode(std::string_view bytes, int variant) {
    // The length includes a closing zero, which is dropped below: 32 bytes without padding need
    // 44, and 43 remain.
    std::string text(sodium_base64_encoded_len(bytes.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(), In(bytes), bytes.size(), variant);
    text.pop_back();
    return text;
}

Turns gHashing(kConcurrentHashes);

}  // namespace

std::string RandomId() {
    NeedSodium();
    // 16 bytes give 32 hexadecimal digits.
    std::string bytes(16, '\0');
    randombytes_buf(bytes.data(), bytes.size());
    return Hex(bytes);
}

std::string Sha256(std::string_view bytes) {
    std::string digest(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256(Out(digest), In(bytes), bytes.size());
    return digest;
}

std::string HmacSha256(std::string_view key, std::string_view bytes) {
    std::string digest(crypto_auth_hmacsha256_BYTES, '\0');
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, In(key), key.size());
    crypto_auth_hmacsha256_update(&state, In(bytes), bytes.size());
    crypto_auth_hmacsha256_final(&state, Out(digest));
    return digest;
}

bool SameSecret(std::string_view a, std::string_view b) {
    // The sizes are compared first because sodium_memcmp reads the same number of bytes from both.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string HashPassword(std::string_view password) {
    NeedSodium();
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    // Held until the function returns, so the memory is free again before the next in line begins.
    const Turns::Turn turn(gHashing);
    if (crypto_pwhash_str(hash.data(), password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Not enough memory to hash a password");
    // The hash is text that ends in a zero, and the string stops there, without the unused rest of
    // the array.
    return hash.data();
}

bool PasswordMatches(const std::string& hash, std::string_view password) {
    NeedSodium();
    // Checking computes a whole hash again, with the salt and costs written in the stored one, so
    // it needs a turn as well.
    const Turns::Turn turn(gHashing);
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string Hex(std::string_view bytes) {
    std::string text(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), In(bytes), bytes.size());
    text.pop_back();
    return text;
}

std::string Base64(std::string_view bytes) {
    return Encode(bytes, sodium_base64_VARIANT_ORIGINAL);
}

std::string Base64Url(std::string_view bytes) {
    return Encode(bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
}

std::optional<std::string> FromBase64(std::string_view text) {
    // Decoding never makes the text longer, so its size is room enough; the true size is set
    // afterwards.
    std::string bytes(text.size(), '\0');
    std::size_t size = 0;
    // Line breaks are skipped, so wrapped text is accepted. With no pointer for the end, anything
    // left over after the base64 is a failure.
    if (sodium_base642bin(Out(bytes), bytes.size(), text.data(), text.size(), "\r\n", &size, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

bool IsUrlSafe(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](unsigned char letter) {
        return std::isalnum(letter) || letter == '-' || letter == '_';
    });
}

}  // namespace kestu::backend
