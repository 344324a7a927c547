#pragma once

#include "engine/controls/input_field.h"

namespace kestu::core {

/// Keeps a text field's text a number within bounds. Text that is no finite number counts as 0.
class NumericInputHelper final : public Component {
public:
    static void Describe(Description<NumericInputHelper>& type);

    void ValidateInput(const std::string& text);
    void SetContraints(float min, float max, float step);

    /// Each ends the edit, as if the user had typed the result.
    void Add() { Add(_step); }
    void Subtract() { Add(-_step); }
    void Add(float value);
    void Subtract(float value) { Add(-value); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void Write(float value);

    Ref<InputField> _inputField;
    float _minValue = 0;
    float _maxValue = 0;
    float _step = 0;
    bool _selectOnChange = false;
};

}  // namespace kestu::core
