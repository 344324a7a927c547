/*
 * Recovers enumerator names from the compiler's spelling of a whole range of values, then uses
 * that table to write and read values. Position in the spelled list gives each value, so every
 * item must be counted, named or not.
 */
#include "engine/base/enum.h"

#include <algorithm>

#include "engine/base/strings.h"

namespace kestu::inline engine::detail {

// Clang spells the values as "[Values = <(ns::E)-128, ..., ns::E::First, ns::E::Second, (ns::E)2, ...>]".
std::vector<Enumerator> ParseSpelledValues(std::string_view spelled) {
    spelled = spelled.substr(spelled.find("= <") + 3);
    spelled = spelled.substr(0, spelled.rfind('>'));

    std::vector<Enumerator> enumerators;
    int value = kFirstEnumerator;
    for (const std::string_view item : Split(spelled, ',')) {
        // Cuts "ns::E::First" to "First" and "(ns::E)-128" to "-128", which reads as a number and
        // so is left out.
        const auto start = item.find_last_of(": )") + 1;
        const std::string_view name = item.substr(start);
        if (!ParseInt(name)) enumerators.push_back({name, value});
        ++value;
    }
    return enumerators;
}

std::string FormatEnum(std::span<const Enumerator> enumerators, int value, bool flags) {
    // An exact match wins, so zero or a combination with a name of its own is not split up.
    if (const auto exact = std::ranges::find(enumerators, value, &Enumerator::Value); exact != enumerators.end()) {
        return std::string(exact->Name);
    }
    std::string names;
    int unnamed = value;
    for (const auto& [name, bits] : enumerators) {
        // With flags A = 1 and B = 2, 3 gives "A, B", but 5 leaves bit 4 unnamed and gives "5".
        if (!flags || bits == 0 || (unnamed & bits) != bits) continue;
        names.append(names.empty() ? "" : ", ").append(name);
        unnamed &= ~bits;
    }
    return unnamed == 0 && !names.empty() ? names : std::to_string(value);
}

std::optional<int> ParseEnum(std::span<const Enumerator> enumerators, std::string_view text, bool flags) {
    int value = 0;
    for (const std::string_view name : flags ? Split(text, ',') : std::vector{text}) {
        const auto found = std::ranges::find_if(
            enumerators, [&](const Enumerator& enumerator) { return EqualsIgnoringCase(enumerator.Name, Trim(name)); });
        // One unknown name fails the whole text.
        if (found == enumerators.end()) return std::nullopt;
        value |= found->Value;
    }
    return value;
}

}  // namespace kestu::inline engine::detail
