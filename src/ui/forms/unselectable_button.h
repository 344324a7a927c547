#pragma once

#include "engine/data/description.h"
#include "engine/pointer/handlers.h"

namespace kestu::ui {

/// A button with no pressed look, which leaves the focus with whatever control has it.
class UnselectableButton final : public Component, public PressHandler, public ClickHandler {
public:
    static void Describe(Description<UnselectableButton>& type) {
        type.Name("UnselectableButton");
        type.Field("interactable", &UnselectableButton::interactable);
        type.Field("onClick", &UnselectableButton::onClick);
    }

    bool interactable = true;
    Event<> onClick;

    void OnPointerDown(const PointerEvent& /*event*/) override {}
    void OnPointerUp(const PointerEvent& /*event*/) override {}
    void OnPointerClick(const PointerEvent& /*event*/) override {
        if (interactable) onClick.Raise();
    }
};

}  // namespace kestu::ui
