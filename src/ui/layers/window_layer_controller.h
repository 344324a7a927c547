#pragma once

#include <deque>

#include "ui/layers/priority_layers.h"
#include "ui/layers/view_layer_controller.h"

namespace kestu::ui {

struct WindowHistoryEntry {
    Ref<IWindowBehaviour> Window;
    std::shared_ptr<IWindowProperties> Properties;

    /// Bypasses the layer.
    void Show() const { Window->Show(Properties); }

    bool operator==(const WindowHistoryEntry&) const = default;
};

/// Keeps one current window for each priority, a history of default windows to go back through, and a queue of windows
/// that wait for a default one to close. It asks for input to be blocked while a window is in transition.
class WindowLayerController final : public ViewLayerController<IWindowBehaviour> {
public:
    static void Describe(Description<WindowLayerController>& type);

    using ViewLayerController::Hide;
    using ViewLayerController::Show;

    void Initialize() override;
    void RegisterView(const std::string& id, IWindowBehaviour& window) override;
    void UnregisterView(const std::string& id, IWindowBehaviour& window) override;
    void ReparentView(IViewBehaviour& view, SceneObject& object) override;

    /// A record that is no window's counts as none. If the current window has the same priority it gives way, unless it
    /// is locked: then the request is queued.
    void Show(IWindowBehaviour& window, Record properties) override;
    void Show(const WindowHistoryEntry& entry);
    /// Only the current window of its priority can be hidden. A default one makes way for the queue, or else the
    /// history.
    void Hide(IWindowBehaviour& window) override;
    /// Shows nothing by itself, and does not queue the same request twice.
    void Enqueue(IWindowBehaviour& window, Record properties);
    Ref<IWindowBehaviour> Enqueue(const std::string& id, Record properties);

    /// The window last made current, of any priority.
    const Ref<IWindowBehaviour>& CurrentWindow() const { return _current; }
    /// The one below all dialogs.
    Ref<IWindowBehaviour> CurrentDefaultWindow() const { return _defaultLayer->CurrentWindow(); }
    bool IsCurrentWindow(const IWindowBehaviour& window) const { return _current == &window; }
    bool IsInHistory(const WindowHistoryEntry& entry) const;
    /// Does nothing: entries leave the history only by being hidden.
    void RemoveItemFromHistory() {}
    bool IsTransitionInProgress() const { return !_transitions.empty(); }

private:
    void ScreenBlockRequestHandler(bool block) override;
    void BeginTransition(IWindowBehaviour& window, const std::function<void()>& start);
    void EndTransition(const Ref<IViewBehaviour>& window);
    void EndOutTransition(const Ref<IViewBehaviour>& window);
    void ShowNext();
    void MakeCurrent(const Ref<IWindowBehaviour>& window);
    Ref<IWindowBehaviour> WindowBelow(WindowPriority priority) const;
    WindowPriorityLayer& LayerOf(WindowPriority priority) const;

    Ref<WindowPriorityLayer> _defaultLayer, _highPriorityLayer, _alertPriorityLayer;
    std::deque<WindowHistoryEntry> _queue;
    std::vector<WindowHistoryEntry> _history;  // The last is the default window that is shown.
    Ref<IWindowBehaviour> _current;
    std::vector<Ref<IViewBehaviour>> _transitions;
};

}  // namespace kestu::ui
