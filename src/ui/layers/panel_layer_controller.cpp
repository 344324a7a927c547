/*
 * Tells whether a panel is visible, and moves panels under the layer that matches their priority.
 */
#include "ui/layers/panel_layer_controller.h"

#include "engine/data/description.h"

namespace kestu::ui {

void PanelLayerController::Describe(Description<PanelLayerController>& type) {
    type.Name("PanelLayerController");
    type.Field("panelPriorityLayers", &PanelLayerController::_panelPriorityLayers);
}

bool PanelLayerController::IsPanelVisible(const std::string& panelId) const {
    const auto panel = Find(panelId);
    // An unknown id counts as not visible.
    return panel && panel->IsVisible();
}

void PanelLayerController::ReparentView(IViewBehaviour& view, SceneObject& object) {
    // A view that isn't a panel is left where it is.
    if (const auto* panel = dynamic_cast<IPanelBehaviour*>(&view)) ReparentToPriorityLayer(panel->Priority(), object);
}

void PanelLayerController::ReparentToPriorityLayer(PanelPriority priority, SceneObject& object) const {
    // From the back, so that of two layers with the same priority the later one wins; empty
    // entries are passed over.
    for (const auto& layer : _panelPriorityLayers | std::views::reverse) {
        if (layer && layer->Priority == priority) return object.SetParent(&layer->Owner());
    }
}

}  // namespace kestu::ui
