/*
 * Keeps what the window layers know: the current window, the objects put under the layer, and
 * whether the overlay shows. A layer only records its current window; showing and hiding windows
 * is up to WindowLayerController.
 */
#include "ui/layers/priority_layers.h"

#include "engine/base/log.h"
#include "engine/data/description.h"

namespace kestu::ui {

void PanelPriorityLayer::Describe(Description<PanelPriorityLayer>& type) {
    type.Name("PanelPriorityLayer");
    type.Field("priority", &PanelPriorityLayer::Priority);
}

void WindowPriorityLayer::Describe(Description<WindowPriorityLayer>& type) {
    type.Name("WindowPriorityLayer");
    type.Field("priority", &WindowPriorityLayer::Priority);
    type.Field("overlay", &WindowPriorityLayer::_overlay);
}

void WindowPriorityLayer::SetCurrentWindow(Ref<IWindowBehaviour> window) {
    Log("{} (WindowPriorityLayer) -> Set Current Window: {}", Name(), window ? window->Id() : "null");
    _currentWindow = std::move(window);
}

void WindowPriorityLayer::RegisterWindow(SceneObject& window) {
    window.SetParent(&Owner());
    // Kept for RefreshOverlay, which asks these objects whether they are active.
    _windows.emplace_back(&window);
}

void WindowPriorityLayer::RefreshOverlay() {
    const auto isActive = [](const Ref<SceneObject>& window) { return window && window->IsActiveInHierarchy(); };
    // One active window is enough to keep the overlay; empty references count as inactive.
    if (_overlay) _overlay->SetActive(std::ranges::any_of(_windows, isActive));
}

}  // namespace kestu::ui
