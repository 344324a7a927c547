/*
 * Routes navigation requests to two layers, one for windows and one for panels. Requests arrive
 * through ViewRequestSignal, through the two request handlers or by direct calls, and all end in a
 * call on the layer that owns the view. Where only an id is given, IsViewRegisered decides which
 * layer that is. Initialize has to prepare a layer before views are registered with it, and views
 * must be registered before they can be found by id.
 */
#include "ui/navigation/view_frame_controller.h"

#include "engine/data/description.h"

namespace kestu::ui {
namespace {

void LogRequest(const WindowViewRequest& request) {
    // The properties may be null, and typeid on a dereferenced null pointer throws, hence the
    // check below. With a record there, typeid yields its actual class rather than the interface.
    const IWindowProperties* record = request.Properties.get();
    Log("Window Navigation Request: {}, {}, {}", request.Id, record ? FullTypeName(typeid(*record)) : "",
        TrueOrFalse(request.Hide));
}

}  // namespace

void ViewFrameController::Describe(Description<ViewFrameController>& type) {
    using Self = ViewFrameController;
    type.Name("ViewFrameController");
    type.Field("windowLayer", &Self::_windowLayer);
    type.Field("panelLayer", &Self::_panelLayer);
    type.Field("autoInitialize", &Self::_autoInitialize);
    type.Operation("WindowNavigationRequestHandler", &Self::WindowNavigationRequestHandler);
    type.Operation("PanelNavigationRequestHandler", &Self::PanelNavigationRequestHandler);
    // The lambdas choose between the overloads, and let the data call the id form without its
    // defaulted properties.
    type.Operation("OpenWindow", [](Self& frame, const std::string& id) { frame.OpenWindow(id); });
    type.Operation("OpenWindow", [](Self& frame, const WindowViewRequest& request) { frame.OpenWindow(request); });
    type.Operation("ShowPanel", [](Self& frame, const std::string& id) { frame.ShowPanel(id); });
    type.Operation("ShowPanel", [](Self& frame, const PanelViewRequest& request) { frame.ShowPanel(request); });
    type.Operation("CloseWindow", &Self::CloseWindow);
    type.Operation("CloseCurrentWindow", &Self::CloseCurrentWindow);
    type.Operation("NavigateBack", &Self::NavigateBack);
    type.Operation("HidePanel", &Self::HidePanel);
    type.Operation("ShowView", &Self::ShowView);
    type.Operation("HideAll", &Self::HideAll);
    type.Operation("CloseAllWindows", &Self::CloseAllWindows);
    type.Operation("HideAllPanels", &Self::HideAllPanels);
}

void ViewFrameController::OnCreate() {
    // Listens whether or not it initialises itself; until views are registered, requests that name
    // one are logged and dropped.
    core::Signals::Get<core::ViewRequestSignal>().AddListener({this, &ViewFrameController::ViewRequestHandler});
    if (_autoInitialize) Initialize();
}

void ViewFrameController::OnDestroy() {
    core::Signals::Get<core::ViewRequestSignal>().RemoveListener({this, &ViewFrameController::ViewRequestHandler});
}

void ViewFrameController::Initialize() {
    Log("Initialize...");
    // Either layer may be absent, in which case its views are not registered.
    if (_panelLayer) {
        _panelLayer->Initialize();
        for (const auto& panel : Owner().GetComponentsInChildren<IPanelBehaviour>(Among::All))
            RegisterPanel(panel->Id(), *panel);
    }
    if (_windowLayer) {
        _windowLayer->Initialize();
        _windowLayer->RequestScreenBlock.Add(this, &ViewFrameController::OnRequestScreenBlock);
        for (const auto& window : Owner().GetComponentsInChildren<IWindowBehaviour>(Among::All))
            RegisterWindow(window->Id(), *window);
        // Comes after both loops, so that the first window opens with all the panels and windows
        // known.
        OpenWindow("LoginWindow");
    }
    _graphicRaycaster = Owner().GetComponent<InputRaycaster>();
}

void ViewFrameController::OnRequestScreenBlock(bool block) {
    if (_graphicRaycaster) _graphicRaycaster->SetEnabled(!block);
}

void ViewFrameController::ViewRequestHandler(const core::ViewRequest& request) {
    using Action = core::ViewRequest::ViewAction;
    Log("ViewRequestHandler: {} {}", EnumName(request.Action), request.Id);
    // Handled before the lookup because this action concerns whatever window is current and needs
    // no registered id.
    if (request.Action == Action::CloseCurrentWindow) return CloseCurrentWindow();

    const auto kind = IsViewRegisered(request.Id);
    if (!kind) return Log("ViewRequestHandler: {} view is not registered...", request.Id);

    const bool isWindow = kind == ViewKind::Window;
    if (request.Action == Action::Close) {
        // From here on the layer for this kind exists, since the lookup found the id in it.
        isWindow ? CloseWindow(request.Id) : HidePanel(request.Id);
    } else if (request.Action == Action::Enqueue && isWindow) {
        _windowLayer->Enqueue(request.Id, request.Properties);
    } else if (request.Action == Action::Open || request.Action == Action::Enqueue) {
        // Only windows are queued. An Enqueue request for a panel fails the test above, lands here
        // and shows the panel at once.
        isWindow ? OpenWindow(request.Id, request.Properties) : ShowPanel(request.Id, request.Properties);
    }
}

void ViewFrameController::WindowNavigationRequestHandler(const WindowViewRequest& request) {
    LogRequest(request);
    // Hide wins over Enqueue when both are set. The id is not looked up first, unlike in
    // ViewRequestHandler.
    if (request.Hide) {
        CloseWindow(request.Id);
    } else if (request.Enqueue) {
        _windowLayer->Enqueue(request.Id, request.Properties);
    } else {
        // Passes id and properties rather than the request, whose overload would log it a second
        // time.
        OpenWindow(request.Id, request.Properties);
    }
}

void ViewFrameController::PanelNavigationRequestHandler(const PanelViewRequest& request) {
    request.Hide ? HidePanel(request.Id) : ShowPanel(request);
}

void ViewFrameController::OpenWindow(const WindowViewRequest& request) {
    LogRequest(request);
    OpenWindow(request.Id, request.Properties);
}

void ViewFrameController::CloseCurrentWindow() {
    // CurrentWindow gives null without a window layer, and then nothing happens. This closes the
    // window outright, whereas NavigateBack only asks it to close.
    if (const auto window = CurrentWindow()) CloseWindow(window->Id());
}

void ViewFrameController::NavigateBack() {
    if (const auto window = CurrentWindow()) window->RequestClose();
}

void ViewFrameController::ShowView(const std::string& viewId) {
    const auto kind = IsViewRegisered(viewId);
    if (!kind) return LogError("Tried to open View ID: {} but it's not registered as Window or Panel!", viewId);
    // Opens the view without properties, so use the typed calls for a view that needs some.
    kind == ViewKind::Window ? OpenWindow(viewId) : ShowPanel(viewId);
}

// Reaches into both layers, so both have to be set.
void ViewFrameController::HideAll(bool animate) {
    CloseAllWindows(animate);
    HideAllPanels(animate);
}

void ViewFrameController::RegisterView(const std::string& viewId, IViewBehaviour& viewController, SceneObject* object) {
    // The window test comes first, so a view that implements both interfaces becomes a window. One
    // that implements neither is ignored without a message.
    if (auto* window = dynamic_cast<IWindowBehaviour*>(&viewController)) {
        RegisterWindow(viewId, *window);
        // The object moves to the layer only after the view is registered there; without an object
        // the view stays where it is in the scene.
        if (object) _windowLayer->ReparentView(*window, *object);
    } else if (auto* panel = dynamic_cast<IPanelBehaviour*>(&viewController)) {
        RegisterPanel(viewId, *panel);
        if (object) _panelLayer->ReparentView(*panel, *object);
    }
}

// Skips a layer that is not set, so it can be asked at any time; empty means that neither layer
// knows the id.
std::optional<ViewFrameController::ViewKind> ViewFrameController::IsViewRegisered(const std::string& viewId) const {
    if (_windowLayer && _windowLayer->IsViewRegistered(viewId)) return ViewKind::Window;
    if (_panelLayer && _panelLayer->IsViewRegistered(viewId)) return ViewKind::Panel;
    return std::nullopt;
}

}  // namespace kestu::ui
