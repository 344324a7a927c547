#pragma once

#include "engine/base/event.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace kestu::core {

/// Turns a key into events that the data can wire.
class InputListener final : public Component {
public:
    static void Describe(Description<InputListener>& type);

    Event<> OnKeyUp;
    Event<> OnKeyDown;

private:
    void Update() override;

    Key _keyCode = Key::None;
};

/// Does the same for being enabled and disabled.
class OnEnableDisableListener final : public Component {
public:
    static void Describe(Description<OnEnableDisableListener>& type);

    Event<> OnEnabled;
    Event<> OnDisabled;

private:
    void OnEnable() override { OnEnabled.Raise(); }
    void OnDisable() override { OnDisabled.Raise(); }
};

}  // namespace kestu::core
