/*
 * Two components that make graphics follow a two-state control. Each finds its control in
 * OnCreate, subscribes ShowState to the control's change event and calls it once; OnEnable calls
 * it again, so the looks are brought up to date when the object comes back. ShowState reads the
 * state afresh from the control, and so needs OnCreate to have run.
 */
#include "ui/forms/toggle_looks.h"

#include "engine/data/description.h"

namespace kestu::ui {

void MaterialToggleButton::Describe(Description<MaterialToggleButton>& type) {
    type.Name("MaterialToggleButton");
    type.Field("element", &MaterialToggleButton::_element);
    type.Field("buttonBackground", &MaterialToggleButton::_buttonBackground);
    type.Field("buttonLabel", &MaterialToggleButton::_buttonLabel);
    type.Field("buttonGraphic", &MaterialToggleButton::_buttonGraphic);
    type.Field("backgroundColor", &MaterialToggleButton::_backgroundColor);
    type.Field("selectedBackgroundColor", &MaterialToggleButton::_selectedBackgroundColor);
    type.Field("graphicColor", &MaterialToggleButton::_graphicColor);
    type.Field("selectedgraphicColor", &MaterialToggleButton::_selectedgraphicColor);
}

void MaterialToggleButton::OnCreate() {
    // The data's choice wins. Without one the object must carry a SelectableElement, as the next
    // line uses it.
    if (!_element) _element = Owner().GetComponent<SelectableElement>();
    _element->OnSelectionStateChanged.Add(this, &MaterialToggleButton::ShowState);
    ShowState();
}

void MaterialToggleButton::ShowState() {
    const bool selected = _element->IsSelected();
    if (_buttonBackground) _buttonBackground->SetColor(selected ? _selectedBackgroundColor : _backgroundColor);
    // The label and the graphic share one pair of colours, and either may be left out.
    for (const auto& graphic : {_buttonLabel, _buttonGraphic}) {
        if (graphic) graphic->SetColor(selected ? _selectedgraphicColor : _graphicColor);
    }
}

void ToggleIconSwap::Describe(Description<ToggleIconSwap>& type) {
    type.Name("ToggleIconSwap");
    type.Field("toggle", &ToggleIconSwap::_toggle);
    type.Field("iconField", &ToggleIconSwap::_iconField);
    type.Field("onSprite", &ToggleIconSwap::_onSprite);
    type.Field("offSprite", &ToggleIconSwap::_offSprite);
    type.Field("onColor", &ToggleIconSwap::_onColor);
    type.Field("offColor", &ToggleIconSwap::_offColor);
}

void ToggleIconSwap::OnCreate() {
    if (!_toggle) _toggle = Owner().GetComponent<Toggle>();
    _toggle->OnValueChanged.Add(this, &ToggleIconSwap::ShowState);
    ShowState();
}

void ToggleIconSwap::ShowState() {
    // The icon is optional but the toggle is not: OnCreate already uses it.
    if (!_iconField) return;
    _iconField->SetIcon(_toggle->IsOn() ? _onSprite : _offSprite);
    _iconField->SetColor(_toggle->IsOn() ? _onColor : _offColor);
}

}  // namespace kestu::ui
