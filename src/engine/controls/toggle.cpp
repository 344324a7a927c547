/*
 * Holds an on/off state and shows it through two optional objects; clicks and SetIsOn announce a
 * change, while SetIsOnSilently alters only state and visuals.
 */
#include "engine/controls/toggle.h"

#include "engine/data/description.h"

namespace kestu::inline engine {

void Toggle::Describe(Description<Toggle>& type) {
    type.Name("Toggle").Extends<Selectable>();
    type.Field("isOn", &Toggle::_isOn);
    type.Field("whenOn", &Toggle::_whenOn);
    type.Field("whenOff", &Toggle::_whenOff);
    type.Field("onValueChanged", &Toggle::OnValueChanged);
    type.Operation("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool isOn) {
    // The state is stored before the event is raised, so a listener that sets the same value again
    // stops here.
    if (isOn == _isOn) return;
    SetIsOnSilently(isOn);
    OnValueChanged.Raise(isOn);
}

void Toggle::SetIsOnSilently(bool isOn) {
    _isOn = isOn;
    ShowValue();
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::ShowValue() {
    if (_whenOn) _whenOn->SetActive(_isOn);
    if (_whenOff) _whenOff->SetActive(!_isOn);
}

}  // namespace kestu::inline engine
