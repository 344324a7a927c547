/*
 * Raises OnClick for a pointer click, but only while the button is interactable; at other times
 * the click is dropped.
 */
#include "engine/controls/button.h"

#include "engine/data/description.h"

namespace kestu::inline engine {

void Button::Describe(Description<Button>& type) {
    type.Name("Button", Access::Content).Extends<Selectable>();
    type.Field("onClick", &Button::OnClick);
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    if (IsInteractable()) OnClick.Raise();
}

}  // namespace kestu::inline engine
