#pragma once

#include "ui/layers/priority_layers.h"
#include "ui/layers/view_layer_controller.h"

namespace kestu::ui {

/// Shows and hides panels. Any number may be shown, and nothing is remembered.
class PanelLayerController final : public ViewLayerController<IPanelBehaviour> {
public:
    static void Describe(Description<PanelLayerController>& type);

    using ViewLayerController::Hide;
    using ViewLayerController::Show;

    void Show(IPanelBehaviour& panel, Record properties) override { panel.Show(std::move(properties)); }
    void Hide(IPanelBehaviour& panel) override { panel.Hide(true); }
    bool IsPanelVisible(const std::string& panelId) const;

    void ReparentView(IViewBehaviour& view, SceneObject& object) override;
    /// To the last layer of that priority; without one the object stays where it is.
    void ReparentToPriorityLayer(PanelPriority priority, SceneObject& object) const;

private:
    std::vector<Ref<PanelPriorityLayer>> _panelPriorityLayers;
};

}  // namespace kestu::ui
