#pragma once

#include "ar/api/ar_window_properties.h"
#include "engine/data/description.h"
#include "ui/views/view_behaviour.h"

namespace kestu::ar {

class ARWindow final : public ui::WindowBehaviour<ARWindowProperties> {
public:
    static void Describe(Description<ARWindow>& type) { type.Name("ARWindow").Extends<WindowBehaviour>(); }
};

}  // namespace kestu::ar
