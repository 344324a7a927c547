/*
 * Passes the drop-down's focus on to Highlight, but only when it changes.
 */
#include "ui/forms/material_dropdown_field.h"

#include "engine/data/description.h"

namespace kestu::ui {

void MaterialDropdownField::Describe(Description<MaterialDropdownField>& type) {
    type.Name("MaterialDropdownField").Extends<MaterialField>();
    type.Field("dropdownField", &MaterialDropdownField::_dropdownField);
}

void MaterialDropdownField::ShowFocus(bool focused) {
    // The exchange stores the new state and yields the old one to compare.
    if (std::exchange(_isVisuallySelected, focused) != focused) Highlight(focused);
}

}  // namespace kestu::ui
