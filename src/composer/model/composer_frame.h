#pragma once

#include "composer/widgets/composer_widget.h"

namespace kestu::composer {

class SceneComposerController;

/// One page of an area, with its widgets in the document's drawing order.
class ComposerFrame final : public Component, public ar::ITransitionable {
public:
    static void Describe(Description<ComposerFrame>& type);

    Event<Ref<ComposerWidget>> WidgetCreated, WidgetRemoved;
    Event<Ref<ComposerFrame>> RequestSelect, RequestDelete;

    /// Leaves the page hidden. Widgets of kinds that have no template stay in the data, unseen.
    void Initialize(std::shared_ptr<content::FrameData> data, SceneComposerController& controller);

    const std::shared_ptr<content::FrameData>& Data() const { return _data; }
    /// In the order in which they were loaded or created.
    const std::vector<Ref<ComposerWidget>>& Widgets() const { return _widgets; }
    bool IsTransitionInProgress() const { return !_widgetTransitions.empty(); }

    /// On top of the others, selected, and asking for its content. Null for a kind that has no template.
    Ref<ComposerWidget> CreateWidget(content::WidgetType widgetType);
    void RemoveWidget(Ref<ComposerWidget> composerWidget);
    void BringWidgetForward(const Ref<ComposerWidget>& widget) { MoveWidget(widget, 1); }
    void SendWidgetBackward(const Ref<ComposerWidget>& widget) { MoveWidget(widget, -1); }

    void Select() { RequestSelect.Raise(this); }
    void Delete() { RequestDelete.Raise(this); }

    void Show(bool animate) override { PlayTransitions(true, animate); }
    void Hide(bool animate) override { PlayTransitions(false, animate); }

private:
    Ref<ComposerWidget> LoadWidget(std::shared_ptr<content::WidgetData> widgetData);
    Ref<ComposerWidget> AddWidget(content::WidgetType widgetType);
    void MoveWidget(const Ref<ComposerWidget>& widget, int step);
    void WidgetArrangeRequestHandler(const Ref<ComposerWidget>& widget, ArrangeDirection direction);
    void WidgetDeleteRequestHandler(const Ref<ComposerWidget>& widget);
    void WidgetContentChangedHandler(const std::shared_ptr<content::Content>& content, const std::string& previousPath);
    void PlayTransitions(bool isShowing, bool animate);
    void UnregisterWidgetTransition(const Ref<ar::ITransitionable>& widget);
    void FinishTransitions();

    std::shared_ptr<content::FrameData> _data;
    Ref<SceneComposerController> _controller;
    std::vector<Ref<ComposerWidget>> _widgets;
    std::vector<Ref<ComposerWidget>> _widgetTransitions;
    bool _isShowing = false;
};

}  // namespace kestu::composer
