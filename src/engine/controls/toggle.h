#pragma once

#include "engine/base/event.h"
#include "engine/controls/selectable.h"

namespace kestu::inline engine {

/// On or off, flipped by a click. It can show one object while it is on and another while it is off.
class Toggle : public Selectable, public ClickHandler {
public:
    static void Describe(Description<Toggle>& type);

    Event<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool isOn);
    void SetIsOnSilently(bool isOn);

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnCreate() override { ShowValue(); }

private:
    void ShowValue();

    bool _isOn = false;
    Ref<SceneObject> _whenOn, _whenOff;
};

}  // namespace kestu::inline engine
