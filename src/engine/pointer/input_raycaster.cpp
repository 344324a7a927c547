/*
 * Registers a component without behaviour; hit tests look for its presence and running state.
 */
#include "engine/pointer/input_raycaster.h"

#include "engine/data/description.h"

namespace kestu::inline engine {

void InputRaycaster::Describe(Description<InputRaycaster>& type) {
    type.Name("InputRaycaster");
}

}  // namespace kestu::inline engine
