/*
 * Describes the shared direction but gives no name, which is left to concrete transitions.
 */
#include "ui/views/transition_component.h"

#include "engine/data/description.h"

namespace kestu::ui {

void TransitionComponent::Describe(Description<TransitionComponent>& type) {
    type.Field("transitionDirection", &TransitionComponent::_transitionDirection);
}

}  // namespace kestu::ui
