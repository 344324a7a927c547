/*
 * Converts vectors and colours to and from plain JSON arrays, with one converter template for all
 * four types. The letters set how many entries are expected when reading and name them in the
 * error. Each number goes through the float converter both ways.
 */
#pragma once

#include <array>

#include <fmt/core.h>

#include "core/json/json.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace kestu::content {

/// A vector or colour as an array with exactly one number for each of its components.
template <class T, char... Letters>
struct ArrayConverter {
    // Only the exact type matches, not one that merely converts to it.
    template <class Other>
    static constexpr bool CanConvert = std::same_as<Other, T>;

    static core::Json WriteJson(const T& value) {
        core::Json array = core::Json::array();
        // A colour is written by its named members, in the same order as the letters of its alias.
        if constexpr (std::same_as<T, Color>) {
            for (const float number : {value.R, value.G, value.B, value.A}) array.push_back(Number::WriteJson(number));
        } else {
            for (int i = 0; i < T::length(); ++i) array.push_back(Number::WriteJson(value[i]));
        }
        return array;
    }

    static T ReadJson(const core::Json& json) {
        constexpr std::size_t kCount = sizeof...(Letters);
        if (!json.is_array()) core::FailToRead(json, "an array");
        // Two entries for a Vector3 give "Expected 3 entries (XYZ), but found 2." This check also
        // keeps the indices below in range.
        if (json.size() != kCount) {
            throw core::JsonError(
                fmt::format("Expected {} entries ({}), but found {}.", kCount, std::string{Letters...}, json.size()));
        }
        // Expands to T{first, second, ...}, so the entries must be in the order in which T takes
        // its components.
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return T{Number::ReadJson(json[I])...};
        }(std::make_index_sequence<kCount>());
    }

private:
    using Number = core::Converter<float>;
};

using Vector2Converter = ArrayConverter<Vector2, 'X', 'Y'>;
using Vector3Converter = ArrayConverter<Vector3, 'X', 'Y', 'Z'>;
using Vector4Converter = ArrayConverter<Vector4, 'X', 'Y', 'Z', 'W'>;
using ColorConverter = ArrayConverter<Color, 'R', 'G', 'B', 'A'>;

}  // namespace kestu::content
