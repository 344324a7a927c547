/*
 * Decides which window is open on each priority layer and which follows when one closes. Show
 * hides the layer's current window, or queues the new one if the current one is locked. Hiding a
 * default window brings up the next from the queue, or else from the history. Transitions begun
 * here block input until the windows report their end, and those reports are subscribed to in
 * RegisterView, so a window must be registered before it is shown.
 */
#include "ui/layers/window_layer_controller.h"

#include "engine/data/description.h"
#include "engine/scene/rect_transform.h"

namespace kestu::ui {

void WindowLayerController::Describe(Description<WindowLayerController>& type) {
    type.Name("WindowLayerController");
    type.Field("defaultLayer", &WindowLayerController::_defaultLayer);
    type.Field("highPriorityLayer", &WindowLayerController::_highPriorityLayer);
    type.Field("alertPriorityLayer", &WindowLayerController::_alertPriorityLayer);
}

void WindowLayerController::Initialize() {
    ViewLayerController::Initialize();
    _queue.clear();
    _history.clear();
    _transitions.clear();
}

void WindowLayerController::RegisterView(const std::string& id, IWindowBehaviour& window) {
    ViewLayerController::RegisterView(id, window);
    window.TransitionInFinished.Add(this, &WindowLayerController::EndTransition);
    window.TransitionOutFinished.Add(this, &WindowLayerController::EndOutTransition);
    ReparentView(window, window.GetRectTransform().Owner());
}

void WindowLayerController::UnregisterView(const std::string& id, IWindowBehaviour& window) {
    ViewLayerController::UnregisterView(id, window);
    window.TransitionInFinished.Remove(this, &WindowLayerController::EndTransition);
    window.TransitionOutFinished.Remove(this, &WindowLayerController::EndOutTransition);
    EndOutTransition(&window);  // Its own report would no longer be heard.
}

void WindowLayerController::ReparentView(IViewBehaviour& view, SceneObject& object) {
    const auto* window = dynamic_cast<IWindowBehaviour*>(&view);
    if (!window) return LogError("WindowLayerController - View {} is not a Window!", object.Name());
    // Default windows stay under their present parent, and no overlay counts them.
    if (window->Priority() != WindowPriority::Default) LayerOf(window->Priority()).RegisterWindow(object);
}

void WindowLayerController::Show(IWindowBehaviour& window, Record properties) {
    // Properties of another type become null here, which then counts as none given.
    Show({&window, std::dynamic_pointer_cast<IWindowProperties>(properties)});
}

void WindowLayerController::Show(const WindowHistoryEntry& entry) {
    IWindowBehaviour& window = *entry.Window;
    Log("WindowLayerController - Show {}", window.Id());
    if (!entry.Properties && IsCurrentWindow(window)) {
        return LogWarning("WindowLayerController - The requested Window ID: {} is already open.  Ignoring request.",
                          window.Id());
    }
    // Asked before anything changes: a window that refused later would never end its transition.
    if (entry.Properties && !window.CheckProperties(entry.Properties.get())) return;

    // The layer's own, as a link may come while a dialog is up. A copy, because asking about the lock may open one.
    if (const Ref<IWindowBehaviour> current = LayerOf(window.Priority()).CurrentWindow()) {
        if (current->IsLocked()) {
            Log("WindowLayerController - The navigation away from {} is currently locked.", current->Id());
            return Enqueue(window, entry.Properties);
        }
        // Straight to the window, as this class's Hide would take a default window out of the
        // history. Left in, it can return once the new one closes.
        if (current != &window) current->Hide(true);
    }

    // High and alert windows leave the default one open beneath them, so they need no way back.
    if (window.Priority() == WindowPriority::Default) _history.push_back(entry);
    BeginTransition(window, [&] { window.Show(entry.Properties); });
    MakeCurrent(&window);
    LayerOf(window.Priority()).RefreshOverlay();
}

void WindowLayerController::Hide(IWindowBehaviour& window) {
    Log("WindowLayerController - Hiding {}", window.Id());
    WindowPriorityLayer& layer = LayerOf(window.Priority());
    if (layer.CurrentWindow() != &window) {
        return LogWarning(
            "WindowLayerController - Hide requested on Window ID: {} but {} is the currently open window.", window.Id(),
            _current ? _current->Id() : "");
    }

    const bool isDefault = window.Priority() == WindowPriority::Default;
    // Show pushed this window's entry last; left in, it would be opened again by ShowNext.
    if (isDefault && !_history.empty()) {
        const Ref<IWindowBehaviour> removed = _history.back().Window;
        _history.pop_back();
        Log("Removed {} from History.  Remaining history items: {}", removed ? removed->Id() : "", _history.size());
    }
    BeginTransition(window, [&] { window.Hide(true); });

    // A default window is cleared before ShowNext, or Show would find it still current and ask it
    // about its lock.
    MakeCurrent(isDefault ? nullptr : WindowBelow(window.Priority()));
    // For the other priorities MakeCurrent wrote to the layer below, so this layer is cleared
    // here.
    isDefault ? ShowNext() : layer.SetCurrentWindow(nullptr);
}

void WindowLayerController::ShowNext() {
    WindowHistoryEntry next;
    // Entries whose window reference is empty are dropped on the way to the first usable one.
    for (; !next.Window && !_queue.empty(); _queue.pop_front()) next = _queue.front();
    // Popped because Show pushes it again: with A and B in the history, hiding B removes B, then A
    // is taken out and shown, which leaves just A.
    for (; !next.Window && !_history.empty(); _history.pop_back()) next = _history.back();
    if (next.Window) Show(next);
}

void WindowLayerController::Enqueue(IWindowBehaviour& window, Record properties) {
    WindowHistoryEntry entry{&window, std::dynamic_pointer_cast<IWindowProperties>(std::move(properties))};
    if (entry.Properties && !window.CheckProperties(entry.Properties.get())) return;
    // A request equal to one already waiting isn't queued twice.
    if (std::ranges::find(_queue, entry) == _queue.end()) _queue.push_back(std::move(entry));
}

Ref<IWindowBehaviour> WindowLayerController::Enqueue(const std::string& id, Record properties) {
    return With(id, [&](IWindowBehaviour& window) { Enqueue(window, std::move(properties)); });
}

bool WindowLayerController::IsInHistory(const WindowHistoryEntry& entry) const {
    return std::ranges::find(_history, entry) != _history.end();
}

void WindowLayerController::MakeCurrent(const Ref<IWindowBehaviour>& window) {
    _current = window;
    const WindowPriority priority = window ? window->Priority() : WindowPriority::Default;
    Log("Window Layer Controller -> Set Current Window: {}",
        window ? fmt::format("{} ({})", window->Id(), EnumName(priority)) : "");
    // No window counts as default priority, so a null clears the default layer and is signalled
    // too.
    LayerOf(priority).SetCurrentWindow(window);
    if (priority == WindowPriority::Default) core::Signals::Get<ViewChangedSignal>().Raise(window);
}

Ref<IWindowBehaviour> WindowLayerController::WindowBelow(WindowPriority priority) const {
    // An alert may cover a high window; beneath a high one there is only the default layer.
    const bool highIsNext = priority == WindowPriority::Alert && _highPriorityLayer->CurrentWindow();
    return (highIsNext ? _highPriorityLayer : _defaultLayer)->CurrentWindow();
}

WindowPriorityLayer& WindowLayerController::LayerOf(WindowPriority priority) const {
    if (priority == WindowPriority::Alert) return *_alertPriorityLayer;
    return priority == WindowPriority::High ? *_highPriorityLayer : *_defaultLayer;
}

void WindowLayerController::BeginTransition(IWindowBehaviour& window, const std::function<void()>& start) {
    // Listed before the start, so that a window which finishes at once finds its entry to remove.
    _transitions.emplace_back(&window);
    ScreenBlockRequestHandler(true);
    try {
        start();
    } catch (...) {
        EndTransition(&window);  // The window will never report its end, and input would stay blocked.
        throw;
    }
}

void WindowLayerController::EndTransition(const Ref<IViewBehaviour>& window) {
    // Empty references go as well, so that a window that is gone can't hold up the unblocking.
    std::erase_if(_transitions, [&](const Ref<IViewBehaviour>& each) { return !each || each == window; });
    ScreenBlockRequestHandler(false);
}

void WindowLayerController::EndOutTransition(const Ref<IViewBehaviour>& window) {
    EndTransition(window);
    // The overlay goes by which windows are active, so it is looked at again once one has left.
    LayerOf(static_cast<IWindowBehaviour&>(*window).Priority()).RefreshOverlay();
}

void WindowLayerController::ScreenBlockRequestHandler(bool block) {
    // Blocking is passed on at once, unblocking only after the last transition: when A opens as B
    // closes, the first to finish raises nothing.
    if (block || !IsTransitionInProgress()) RequestScreenBlock.Raise(block);
}

}  // namespace kestu::ui
