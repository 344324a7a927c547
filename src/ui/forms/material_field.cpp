/*
 * Animates the label and the underline that the form fields share. Both are optional: each method
 * tests the reference before it uses it.
 */
#include "ui/forms/material_field.h"

#include "engine/data/description.h"

namespace kestu::ui {

void MaterialField::Describe(Description<MaterialField>& type) {
    type.Field("label", &MaterialField::_label);
    type.Field("activeRule", &MaterialField::_activeRule);
    type.Field("selectedColor", &MaterialField::_selectedColor);
    type.Operation("SetLabel", &MaterialField::SetLabel);
}

void MaterialField::OnCreate() {
    // Kept for Highlight to go back to; a subclass that overrides OnCreate must call this one.
    if (_label) _initialColor = _label->GetColor();
}

void MaterialField::SetLabel(std::string labelText) {
    if (_label) _label->SetText(std::move(labelText));
}

void MaterialField::Highlight(bool active) {
    // Only the x scale changes: 0 leaves no underline, 1 gives its full width.
    if (_activeRule) Tween::LocalScale(_activeRule->GetTransform(), {active ? 1 : 0, 1, 1}, kFieldAnimationSeconds);
    if (_label)
        Tween::To(*_label, &Label::GetColor, &Label::SetColor, active ? _selectedColor : _initialColor,
                  kFieldAnimationSeconds);
}

}  // namespace kestu::ui
