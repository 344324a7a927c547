/*
 * Rewrites a text field's text as a bounded number whenever an edit ends, the bounds change or a
 * step is added. Every path parses the text, falls back to 0 and ends in Write, which clamps and
 * formats. The field is listened to only while the component is enabled.
 */
#include "core/components/numeric_input_helper.h"

#include <fmt/core.h>

#include "engine/base/strings.h"
#include "engine/data/description.h"

namespace kestu::core {

void NumericInputHelper::Describe(Description<NumericInputHelper>& type) {
    type.Name("NumericInputHelper");
    type.Field("inputField", &NumericInputHelper::_inputField);
    type.Field("minValue", &NumericInputHelper::_minValue);
    type.Field("maxValue", &NumericInputHelper::_maxValue);
    type.Field("step", &NumericInputHelper::_step);
    type.Field("selectOnChange", &NumericInputHelper::_selectOnChange);
    type.Operation("ValidateInput", &NumericInputHelper::ValidateInput);
    type.Operation("SetContraints", &NumericInputHelper::SetContraints);
    // Lambdas choose the overload, since a bare pointer to Add or Subtract would be ambiguous.
    type.Operation("Add", [](NumericInputHelper& helper) { helper.Add(); });
    type.Operation("Add", [](NumericInputHelper& helper, float value) { helper.Add(value); });
    type.Operation("Subtract", [](NumericInputHelper& helper) { helper.Subtract(); });
    type.Operation("Subtract", [](NumericInputHelper& helper, float value) { helper.Subtract(value); });
}

void NumericInputHelper::OnEnable() {
    _inputField->OnEndEdit.Add(this, &NumericInputHelper::ValidateInput);
    ValidateInput(_inputField->Text());
}

void NumericInputHelper::OnDisable() {
    // The field can be gone by now, so it is checked here, unlike in OnEnable.
    if (_inputField) _inputField->OnEndEdit.Remove(this, &NumericInputHelper::ValidateInput);
}

void NumericInputHelper::ValidateInput(const std::string& text) {
    Write(ParseFloat(text).value_or(0));
}

void NumericInputHelper::SetContraints(float min, float max, float step) {
    _minValue = min;
    _maxValue = max;
    _step = step;
    ValidateInput(_inputField->Text());
}

void NumericInputHelper::Add(float value) {
    if (_selectOnChange) _inputField->Select();
    Write(ParseFloat(_inputField->Text()).value_or(0) + value);
    // While enabled, this also calls the component's own ValidateInput, which parses the text just
    // written.
    _inputField->OnEndEdit.Raise(_inputField->Text());
}

// The lower bound is applied last, so it wins if the bounds cross: 5 and 3 give 5 for any value.
void NumericInputHelper::Write(float value) {
    // Adding 0 turns a negative zero into a plain one.
    _inputField->SetText(fmt::format("{:.7G}", std::max(_minValue, std::min(value, _maxValue)) + 0.f));
}

}  // namespace kestu::core
