/*
 * Parses and prints JSON, and converts the four scalar types strictly. Failures of the parser and
 * of the converters both surface as JsonError, which is what Member::Read catches to put the key
 * in front of the message.
 */
#include "core/json/json.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/core.h>

#include "engine/base/json_nesting.h"

namespace kestu::core {
namespace {

// Compares as double: for int, 3.0 fits, but 3.5 and 1e10 do not. For float, 1e39 turns infinite
// in the cast and is refused.
template <class Number>
bool Fits(const Json& json) {
    if (!json.is_number()) return false;
    const auto value = json.get<double>();
    if constexpr (std::is_integral_v<Number>) {
        return value == std::trunc(value) && value >= std::numeric_limits<Number>::min() &&
               value <= std::numeric_limits<Number>::max();
    } else {
        return std::isfinite(static_cast<Number>(value));
    }
}

}  // namespace

Json ParseJson(std::string_view text) {
    // Has to come first, as it guards the parser itself.
    if (IsNestedTooDeeply(text)) throw JsonError("The JSON is nested too deeply.");
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        throw JsonError(error.what());
    }
}

std::string PrintJson(const Json& json, bool indented) {
    // An indent of -1 prints on one line. The replace handler keeps dump from throwing on invalid
    // UTF-8.
    return json.dump(indented ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

void FailToRead(const Json& found, std::string_view expected) {
    // Reads, for example, "The value was not a text, but of type null."
    throw JsonError(fmt::format("The value was not {}, but of type {}.", expected, found.type_name()));
}

template <JsonScalar T>
Json Converter<T>::WriteJson(const T& value) {
    if constexpr (std::same_as<T, float>) {
        // JSON has no NaN or infinity, and the null written for them would make the document unreadable.
        if (!std::isfinite(value)) throw JsonError("A number is not finite.");
        // By way of its shortest text, so that 0.1f is written 0.1 and not 0.10000000149011612.
        const std::string text = fmt::format("{}", value);
        double shortest = 0;
        std::from_chars(text.data(), text.data() + text.size(), shortest);
        return shortest;
    } else {
        return value;
    }
}

template <JsonScalar T>
T Converter<T>::ReadJson(const Json& json) {
    if constexpr (std::same_as<T, bool>) {
        if (!json.is_boolean()) FailToRead(json, "true or false");
    } else if constexpr (std::same_as<T, std::string>) {
        if (!json.is_string()) FailToRead(json, "a text");
    } else {
        // Without this check, get would convert silently and turn 3.5 into 3 for an int.
        if (!Fits<T>(json)) FailToRead(json, "a number that fits");
    }
    return json.get<T>();
}

// The member definitions are in this source file, so each type that JsonScalar admits needs its
// instantiation here to link.
template struct Converter<bool>;
template struct Converter<int>;
template struct Converter<float>;
template struct Converter<std::string>;

}  // namespace kestu::core
