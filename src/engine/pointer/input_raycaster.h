#pragma once

#include "engine/scene/component.h"

namespace kestu::inline engine {

/// Lets pointers reach the root canvas on its object. While it is disabled, a canvas on the screen still stops them but
/// hears nothing of them, and one in the world lets them through.
class InputRaycaster final : public Component {
public:
    static void Describe(Description<InputRaycaster>& type);
};

}  // namespace kestu::inline engine
