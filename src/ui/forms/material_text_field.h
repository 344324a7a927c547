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

private:
    void OnCreate() override;
    void OnEnable() override { PlaceLabel(HasText(), false); }
    void OnFirstFrame() override { PlaceLabel(HasText(), true); }
    bool HasText() const { return !_inputField->Text().empty(); }
    void ShowFocus(bool focused);
    void PlaceLabel(bool raised, bool animate);

    Ref<engine::InputField> _inputField;
    Ref<core::NumericInputHelper> _helper;
    Sequence _labelMotion;
};

}  // namespace kestu::ui
