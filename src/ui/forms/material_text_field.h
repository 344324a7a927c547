#pragma once

#include "core/components/numeric_input_helper.h"
#include "ui/forms/material_field.h"

namespace kestu::ui {

/// A text field whose label floats above the text, and lies in its place while there is none.
class MaterialTextField final : public MaterialField {
public:
    static void Describe(Description<MaterialTextField>& type);

    engine::InputField& InputField() const { return *_inputField; }
    /// Empty unless it is a numeric field.
    const Ref<core::NumericInputHelper>& Helper() const { return _helper; }

    void SetText(std::string_view text) { _inputField->SetText(text); }
    void SetCaretToEnd() { _inputField->MoveCaretToEnd(); }
    /// Says under the field what is wrong with its text; an empty text takes it away. Without an error label it does
    /// nothing.
    void SetError(std::string_view text);

private:
    void OnCreate() override;
    // A field that is focused as soon as it is shown keeps its label raised over the placeholder.
    void OnEnable() override { PlaceLabel(IsLabelRaised(), false); }
    void OnFirstFrame() override { PlaceLabel(IsLabelRaised(), true); }
    bool IsLabelRaised() const { return _inputField->IsEditing() || HasText(); }
    bool HasText() const { return !_inputField->Text().empty(); }
    void ShowFocus(bool focused);
    void PlaceLabel(bool raised, bool animate);

    Ref<engine::InputField> _inputField;
    Ref<core::NumericInputHelper> _helper;
    Ref<Label> _error;
    Sequence _labelMotion;
};

}  // namespace kestu::ui
