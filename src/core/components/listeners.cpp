/*
 * Describes two components to the data and polls the key of one of them on every update, raising
 * its events from there.
 */
#include "core/components/listeners.h"

#include "engine/data/description.h"

namespace kestu::core {

void InputListener::Describe(Description<InputListener>& type) {
    type.Name("InputListener");
    type.Field("keyCode", &InputListener::_keyCode);
    type.Field("onKeyUp", &InputListener::OnKeyUp);
    type.Field("onKeyDown", &InputListener::OnKeyDown);
}

void InputListener::Update() {
    // Release is tested before press, so if both are reported in one update, OnKeyUp is raised
    // before OnKeyDown.
    if (Input::Current().WasReleased(_keyCode)) OnKeyUp.Raise();
    if (Input::Current().WasPressed(_keyCode)) OnKeyDown.Raise();
}

void OnEnableDisableListener::Describe(Description<OnEnableDisableListener>& type) {
    type.Name("OnEnableDisableListener", Access::Content);
    type.Field("onEnabled", &OnEnableDisableListener::OnEnabled);
    type.Field("onDisabled", &OnEnableDisableListener::OnDisabled);
}

}  // namespace kestu::core
