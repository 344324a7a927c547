#pragma once

#include "engine/controls/dropdown.h"
#include "ui/forms/material_field.h"

namespace kestu::ui {

/// Sits on a drop-down's object, and keeps the highlight on while the user picks from the list.
class MaterialDropdownField final : public MaterialField, public SelectHandler {
public:
    static void Describe(Description<MaterialDropdownField>& type);

    Dropdown& DropdownField() const { return *_dropdownField; }

    void OnSelect() override { ShowFocus(true); }
    void OnDeselect() override { ShowFocus(_dropdownField->IsOpen()); }

private:
    void OnDisable() override { ShowFocus(false); }
    void ShowFocus(bool focused);

    Ref<Dropdown> _dropdownField;
    bool _isVisuallySelected = false;
};

}  // namespace kestu::ui
