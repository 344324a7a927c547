/*
 * Implements the lookups on a request and the text helpers that the other HTTP code shares.
 * Parameter, Header and Part all go through ValueOrEmpty, so an absent name gives an empty value;
 * Number alone tells absent from empty.
 */
#include "backend/http/message.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <fmt/core.h>

namespace kestu::backend {
namespace {

template <typename Map>
Map::mapped_type ValueOrEmpty(const Map& map, const std::string& name) {
    const auto found = map.find(name);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}

}  // namespace

std::string Request::Parameter(const std::string& name) const {
    return ValueOrEmpty(Parameters, name);
}

// The name must be given in lower case, as the keys are and the lookup is exact.
std::string Request::Header(const std::string& name) const {
    return ValueOrEmpty(Headers, name);
}

FormPart Request::Part(const std::string& name) const {
    return ValueOrEmpty(Parts, name);
}

std::optional<int> Request::Number(const std::string& name) const {
    if (!Parameters.contains(name)) return std::nullopt;
    const std::string text = Parameter(name);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be digits: "12a" stops early, "" has no number, and a value too large
    // for an int sets `error`. All three end in 400.
    if (error != std::errc{} || end != text.data() + text.size() || number < 0)
        throw HttpError(400, name + " must be a whole number, zero or more.");
    return number;
}

Response Redirect(std::string location) {
    return {.Status = 302, .Headers = {{"Location", std::move(location)}}};
}

// Works on bytes, so a letter of two bytes in UTF-8 becomes two escapes. A slash becomes "%2F" and
// so cannot split a path segment.
std::string PercentEncode(std::string_view text) {
    std::string encoded;
    for (const char letter : text) {
        const auto byte = static_cast<unsigned char>(letter);
        const bool unreserved = std::isalnum(byte) || std::string_view("-._~").find(letter) != std::string_view::npos;
        encoded += unreserved ? std::string(1, letter) : fmt::format("%{:02X}", byte);
    }
    return encoded;
}

// Goes byte by byte; in the default C locale only A to Z change. The unsigned parameter matters,
// since `tolower` is undefined for negative values other than EOF.
std::string LowerCase(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return text;
}

}  // namespace kestu::backend
