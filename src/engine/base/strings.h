#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace kestu::inline engine {

/// Without leading and trailing ASCII white space.
std::string_view Trim(std::string_view text);
/// Keeps empty pieces, so there is always at least one.
std::vector<std::string_view> Split(std::string_view text, char separator);
/// Compares ASCII letters without regard to case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// The whole text as a decimal number, white space around it aside.
std::optional<int> ParseInt(std::string_view text);
/// Likewise, with a full stop in every locale. NaN and infinity do not parse.
std::optional<float> ParseFloat(std::string_view text);

}  // namespace kestu::inline engine
