/*
 * Trims, splits, compares and parses text without copying it. The views that Trim and Split return
 * point into the caller's characters, which must outlive them. Both number parsers go through
 * ParseNumber, which returns nothing on bad input instead of throwing.
 */
#include "engine/base/strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kestu::inline engine {
namespace {

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    // std::from_chars accepts no leading plus, so one is dropped, but "+-5" keeps its plus and
    // fails.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Leftover characters fail too, so "12px" gives nothing, like empty text or a number out of
    // range.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    while (true) {
        const auto end = text.find(separator);
        pieces.push_back(text.substr(0, end));
        // The rest is the last piece, so "a," gives "a" and an empty one.
        if (end == std::string_view::npos) return pieces;
        text.remove_prefix(end + 1);
    }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

std::optional<int> ParseInt(std::string_view text) {
    return ParseNumber<int>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}

}  // namespace kestu::inline engine
