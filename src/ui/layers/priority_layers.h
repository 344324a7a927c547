#pragma once

#include "engine/scene/scene_object.h"
#include "ui/api/view_contract.h"

namespace kestu::ui {

/// The object that the views of one priority are put under.
template <class T>
class ViewPriorityLayer : public Component {
public:
    T Priority = T::Default;
};

class PanelPriorityLayer final : public ViewPriorityLayer<PanelPriority> {
public:
    static void Describe(Description<PanelPriorityLayer>& type);
};

class WindowPriorityLayer final : public ViewPriorityLayer<WindowPriority> {
public:
    static void Describe(Description<WindowPriorityLayer>& type);

    const Ref<IWindowBehaviour>& CurrentWindow() const { return _currentWindow; }
    void SetCurrentWindow(Ref<IWindowBehaviour> window);

    void RegisterWindow(SceneObject& window);
    /// The overlay dims what is behind for as long as any of the layer's windows is active.
    void RefreshOverlay();

private:
    Ref<SceneObject> _overlay;
    std::vector<Ref<SceneObject>> _windows;
    Ref<IWindowBehaviour> _currentWindow;
};

}  // namespace kestu::ui
