#pragma once

#include "core/signals/view_request.h"
#include "engine/canvas/canvas.h"
#include "engine/pointer/input_raycaster.h"
#include "ui/api/navigation_requests.h"
#include "ui/layers/panel_layer_controller.h"
#include "ui/layers/window_layer_controller.h"

namespace kestu::ui {

/// The root of the UI, on its canvas. It registers the windows and panels below it, opens the first window, carries
/// out every navigation request, and switches input off while the window layer asks for that.
class ViewFrameController final : public Component {
public:
    enum class ViewKind { Window, Panel };
    using Record = core::ViewRequest::Record;

    static void Describe(Description<ViewFrameController>& type);

    /// Runs by itself when the component is created, unless the data says otherwise.
    void Initialize();

    Ref<engine::Canvas> Canvas() const { return Owner().GetComponent<engine::Canvas>(); }
    Ref<engine::Camera> Camera() const { return Canvas()->WorldCamera(); }
    Ref<IWindowBehaviour> CurrentWindow() const { return _windowLayer ? _windowLayer->CurrentWindow() : nullptr; }

    void ViewRequestHandler(const core::ViewRequest& request);
    void WindowNavigationRequestHandler(const WindowViewRequest& request);
    void PanelNavigationRequestHandler(const PanelViewRequest& request);

    void OpenWindow(const std::string& windowId, Record properties = {}) {
        _windowLayer->Show(windowId, std::move(properties));
    }
    /// Whatever the request's flags say.
    void OpenWindow(const WindowViewRequest& request);
    void CloseWindow(const std::string& windowId) { _windowLayer->Hide(windowId); }
    void CloseCurrentWindow();
    /// Leaves it to the current window what going back means.
    void NavigateBack();

    void ShowPanel(const std::string& panelId, Record properties = {}) {
        _panelLayer->Show(panelId, std::move(properties));
    }
    void ShowPanel(const PanelViewRequest& request) { ShowPanel(request.Id, request.Properties); }
    void HidePanel(const std::string& panelId) { _panelLayer->Hide(panelId); }
    bool IsPanelOpen(const std::string& panelId) const { return _panelLayer->IsPanelVisible(panelId); }

    void ShowView(const std::string& viewId);
    void HideAll(bool animate);
    void CloseAllWindows(bool animate) { _windowLayer->HideAll(animate); }
    void HideAllPanels(bool animate) { _panelLayer->HideAll(animate); }

    /// With an object, that is moved to the view's layer.
    void RegisterView(const std::string& viewId, IViewBehaviour& viewController, SceneObject* object = nullptr);
    void RegisterWindow(const std::string& windowId, IWindowBehaviour& window) {
        _windowLayer->RegisterView(windowId, window);
    }
    void UnregisterWindow(const std::string& windowId, IWindowBehaviour& window) {
        _windowLayer->UnregisterView(windowId, window);
    }
    void RegisterPanel(const std::string& panelId, IPanelBehaviour& panel) {
        _panelLayer->RegisterView(panelId, panel);
    }
    void UnregisterPanel(const std::string& panelId, IPanelBehaviour& panel) {
        _panelLayer->UnregisterView(panelId, panel);
    }
    bool IsViewRegistered(const std::string& viewId) const { return IsViewRegisered(viewId).has_value(); }
    /// What the id is registered as; a window, if as both.
    std::optional<ViewKind> IsViewRegisered(const std::string& viewId) const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnRequestScreenBlock(bool block);

    Ref<WindowLayerController> _windowLayer;
    Ref<PanelLayerController> _panelLayer;
    bool _autoInitialize = true;
    Ref<InputRaycaster> _graphicRaycaster;
};

}  // namespace kestu::ui
