/*
 * Wraps libsodium's random bytes, hashes and Base64 so that binary data goes in and out as
 * strings. Both Base64 readers share Decode and differ only in the variant they pass.
 */
#include "platform/crypto.h"

#include <stdexcept>

#include <sodium.h>

namespace kestu::platform {
namespace {

// Writing and reading must use the same variant; text padded with "=" is refused.
constexpr int kUrlAlphabet = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

std::optional<std::string> Decode(std::string_view text, int variant) {
    // Decoding never yields more bytes than there are characters: "QUJD" needs 3 of these 4, and
    // the rest is cut off below.
    std::string bytes(text.size(), '\0');
    std::size_t size = 0;
    // With no characters to ignore and no end pointer, a single stray character fails the whole
    // text.
    if (sodium_base642bin(Bytes(bytes), bytes.size(), text.data(), text.size(), nullptr, &size, nullptr, variant))
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

}  // namespace

std::string RandomBytes(std::size_t count) {
    // Later calls return 1, which is no failure, so this may run each time.
    if (sodium_init() < 0) throw std::runtime_error("There is no source of random numbers.");
    std::string bytes(count, '\0');
    randombytes_buf(bytes.data(), count);
    return bytes;
}

std::string Sha256(std::string_view bytes) {
    // The digest is 32 raw bytes, not hex digits.
    std::string digest(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256(Bytes(digest), Bytes(bytes), bytes.size());
    return digest;
}

std::string HmacSha256(std::string_view key, std::string_view message) {
    // The form in steps takes a key of any length.
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, Bytes(key), key.size());
    crypto_auth_hmacsha256_update(&state, Bytes(message), message.size());
    std::string digest(crypto_auth_hmacsha256_BYTES, '\0');
    crypto_auth_hmacsha256_final(&state, Bytes(digest));
    return digest;
}

std::optional<std::string> FromBase64(std::string_view text) {
    return Decode(text, sodium_base64_VARIANT_ORIGINAL);
}

std::string ToBase64Url(std::string_view bytes) {
    // The length counts a closing zero: for the one byte "A" it is 3, for "QQ" and the zero.
    std::string text(sodium_base64_encoded_len(bytes.size(), kUrlAlphabet), '\0');
    sodium_bin2base64(text.data(), text.size(), Bytes(bytes), bytes.size(), kUrlAlphabet);
    text.pop_back();  // The terminator.
    return text;
}

std::optional<std::string> FromBase64Url(std::string_view text) {
    return Decode(text, kUrlAlphabet);
}

}  // namespace kestu::platform
