#pragma once

#include <optional>
#include <string>

#include "engine/controls/dropdown.h"
#include "engine/controls/input_field.h"
#include "engine/http/uri.h"

namespace kestu::composer {

/// As a field shows a number: to three places at most, and never with an exponent.
std::string NumberText(float value);

/// One field for each axis.
void ShowNumbers(const std::vector<Ref<InputField>>& fields, Vector3 values);

/// What is no number counts as 0, and the result is small enough to calculate with.
float NumberOf(std::string_view text);

/// A web address, in front of which "https://" may be left out. Nothing for any other text.
std::optional<Uri> ValidateUrlString(const std::string& input);

/// After this, choosing any option is a change.
void ShowNoOption(Dropdown& dropdown);

}  // namespace kestu::composer
