#pragma once

#include "composer/model/scene_composer_controller.h"
#include "ui/transformable/transformable_scaler.h"

namespace kestu::composer {

/// Scales its object so that the trigger picture and every area fit in its parent.
class WorkspaceZoom final : public Component {
public:
    static void Describe(Description<WorkspaceZoom>& type);

private:
    void LateUpdate() override;

    Ref<SceneComposerController> _controller;
    Ref<RectTransform> _triggerImage;
    Ref<ui::TransformableScaler> _scaler;
};

}  // namespace kestu::composer
