#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Names of enumerators, taken from the compiler so that no table can fall out of step with its enumeration.

namespace kestu::inline engine {

/// An enumeration on int whose values lie within -128 to 512.
template <class E>
concept Enumeration = std::is_enum_v<E> && std::is_same_v<std::underlying_type_t<E>, int>;

/// An enumeration becomes a set of flags by declaring `void EnableFlags(E);` beside it.
template <class E>
concept Flags = Enumeration<E> && requires(E value) { EnableFlags(value); };

struct Enumerator {
    std::string_view Name;
    int Value;
};

namespace detail {

constexpr int kFirstEnumerator = -128;
constexpr int kLastEnumerator = 512;

template <auto... Values>
std::string_view SpellValues() {
    return __PRETTY_FUNCTION__;
}

std::vector<Enumerator> ParseSpelledValues(std::string_view spelled);
std::string FormatEnum(std::span<const Enumerator> enumerators, int value, bool flags);
std::optional<int> ParseEnum(std::span<const Enumerator> enumerators, std::string_view text, bool flags);

}  // namespace detail

/// In ascending order of value.
template <Enumeration E>
std::span<const Enumerator> Enumerators() {
    static const auto enumerators = []<int... Offsets>(std::integer_sequence<int, Offsets...>) {
        return detail::ParseSpelledValues(detail::SpellValues<static_cast<E>(detail::kFirstEnumerator + Offsets)...>());
    }(std::make_integer_sequence<int, detail::kLastEnumerator - detail::kFirstEnumerator + 1>());
    return enumerators;
}

/// The value's name, the names of its flags joined by ", ", or else its number.
template <Enumeration E>
std::string EnumName(E value) {
    return detail::FormatEnum(Enumerators<E>(), static_cast<int>(value), Flags<E>);
}

/// Reads a name, or flag names separated by commas, in any case.
template <Enumeration E>
std::optional<E> ParseEnum(std::string_view text) {
    if (const auto value = detail::ParseEnum(Enumerators<E>(), text, Flags<E>)) return static_cast<E>(*value);
    return std::nullopt;
}

template <Flags E>
constexpr E operator|(E a, E b) {
    return static_cast<E>(static_cast<int>(a) | static_cast<int>(b));
}

/// Whether any of `flags` is set.
template <Flags E>
constexpr bool HasFlag(E set, E flags) {
    return (static_cast<int>(set) & static_cast<int>(flags)) != 0;
}

template <Flags E>
constexpr E WithFlag(E set, E flags, bool on) {
    return on ? set | flags : static_cast<E>(static_cast<int>(set) & ~static_cast<int>(flags));
}

}  // namespace kestu::inline engine
