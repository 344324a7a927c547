/*
 * Converts between what the inspector's fields show and the values behind them: numbers to text
 * and back, typed addresses to web addresses, and a dropdown to a state with nothing chosen. The
 * sections also compare a field's text with NumberText to tell whether the user changed it, so its
 * rounding decides what counts as an edit.
 */
#include "composer/inspector/field_text.h"

#include <fmt/core.h>

#include "ar/widgets/widget_looks.h"
#include "engine/base/strings.h"

namespace kestu::composer {

std::string NumberText(float value, NumberKind kind) {
    const bool whole = kind == NumberKind::Length || kind == NumberKind::Angle;
    std::string text = fmt::format("{:.{}f}", value, whole ? 0 : 2);
    // Only texts with decimals are stripped, or a length of 100 would become "1". A factor of 2.5
    // goes from "2.50" to "2.5", and 3 from "3.00" to "3.", whose point the next line drops.
    if (!whole) text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    // A small negative number rounds to minus zero: -0.4 as a length gives "-0".
    return text == "-0" ? "0" : text;
}

void ShowNumbers(const std::vector<Ref<InputField>>& fields, Vector3 values, NumberKind kind) {
    // Goes by the number of fields, so two fields show x and y and ignore z. More than three would
    // read past the vector.
    for (int axis = 0; axis < std::ssize(fields); ++axis) fields[axis]->SetText(NumberText(values[axis], kind));
}

float NumberOf(std::string_view text) {
    return ar::Bounded(Vector3(ParseFloat(text).value_or(0))).x;
}

std::optional<Uri> ValidateUrlString(const std::string& input) {
    auto uri = Uri::Parse(input);
    if (!uri && input.find("://") == std::string::npos) uri = Uri::Parse(fmt::format("https://{}", Trim(input)));
    return uri && uri->IsWeb() ? uri : std::nullopt;
}

void ShowNoOption(Dropdown& dropdown) {
    const auto beyond = static_cast<int>(dropdown.Options().size());
    dropdown.AddOption("");
    // With three options the blank one lands at index 3, is selected silently and is then removed,
    // so none of the indices 0 to 2 is the current value.
    dropdown.SetValueSilently(beyond);
    dropdown.RemoveOption(beyond);
}

}  // namespace kestu::composer
