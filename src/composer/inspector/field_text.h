#pragma once

#include <optional>
#include <string>

#include "engine/controls/dropdown.h"
#include "engine/controls/input_field.h"
#include "engine/http/uri.h"

namespace kestu::composer {

/// What a field's number stands for, which sets how many places it is shown to. Every field of one kind looks alike.
enum class NumberKind {
    Length,   ///< Sizes and positions, whole: a unit is a three-hundredth of the print, finer than an eye can see.
    Angle,    ///< Whole degrees, as a turn is stepped.
    Factor,   ///< Scales and opacities, to two places.
    Seconds,  ///< To two places.
};

/// As a field shows a number: to the places of its kind at most, with no trailing zeros and never an exponent.
std::string NumberText(float value, NumberKind kind);

/// One field for each axis.
void ShowNumbers(const std::vector<Ref<InputField>>& fields, Vector3 values, NumberKind kind);

/// What is no number counts as 0, and the result is small enough to calculate with.
float NumberOf(std::string_view text);

/// A web address, in front of which "https://" may be left out. Nothing for any other text.
std::optional<Uri> ValidateUrlString(const std::string& input);

/// After this, choosing any option is a change.
void ShowNoOption(Dropdown& dropdown);

}  // namespace kestu::composer
