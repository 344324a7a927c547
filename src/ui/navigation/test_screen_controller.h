#pragma once

#include "ui/navigation/view_frame_controller.h"

namespace kestu::ui {

/// For trying out views that lie outside the frame: registers them on its first frame and opens "Login Window".
class TestScreenController final : public Component {
public:
    static void Describe(Description<TestScreenController>& type);

private:
    void OnFirstFrame() override;

    Ref<ViewFrameController> _manager;
    std::vector<Ref<SceneObject>> _viewsToRegister;
};

}  // namespace kestu::ui
