/*
 * Registers the group's fields and operations for data files.
 */
#include "engine/canvas/canvas_group.h"

#include "engine/data/description.h"

namespace kestu::inline engine {

void CanvasGroup::Describe(Description<CanvasGroup>& type) {
    type.Name("CanvasGroup", Access::Content);
    // Set through the setter, so an alpha of 1.5 in data becomes 1. Dimming is not offered to
    // data, as it belongs to the control.
    type.Field("alpha", &CanvasGroup::SetAlpha);
    type.Field("interactable", &CanvasGroup::SetInteractable);
    type.Field("blocksInput", &CanvasGroup::SetBlocksInput);
    type.Operation("SetAlpha", &CanvasGroup::SetAlpha, Access::Content);
    type.Operation("SetInteractable", &CanvasGroup::SetInteractable, Access::Content);
}

}  // namespace kestu::inline engine
