/*
 * A selectable control that turns a pointer click into an event to which other code can listen.
 */
#pragma once

#include "engine/base/event.h"
#include "engine/controls/selectable.h"

namespace kestu::inline engine {

class Button : public Selectable, public ClickHandler {
public:
    static void Describe(Description<Button>& type);

    Event<> OnClick;

    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace kestu::inline engine
