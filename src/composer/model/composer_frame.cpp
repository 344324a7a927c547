#include "composer/model/composer_frame.h"

#include "composer/model/dialogs.h"
#include "composer/model/scene_composer_controller.h"
#include "core/utilities/utilities.h"
#include "engine/data/description.h"

namespace kestu::composer {

using content::WidgetType;

namespace {

// An image or video widget whose media was never chosen.
bool LacksMedia(const ComposerWidget& widget) {
    const WidgetType type = widget.Data()->WidgetType;
    return (type == WidgetType::Image || type == WidgetType::Video) && widget.ContentPath().empty();
}

}  // namespace

void ComposerFrame::Describe(Description<ComposerFrame>& type) {
    type.Name("ComposerFrame");
}

void ComposerFrame::Initialize(std::shared_ptr<content::FrameData> data, SceneComposerController& controller) {
    Owner().SetActive(false);
    _data = std::move(data);
    _controller = &controller;
    for (const auto& widgetData : _data->Widgets) LoadWidget(widgetData);
}

Ref<ComposerWidget> ComposerFrame::LoadWidget(std::shared_ptr<content::WidgetData> widgetData) {
    const Ref<ComposerWidget> widget = AddWidget(widgetData->WidgetType);
    if (widget) widget->Initialize(std::move(widgetData));
    return widget;
}

Ref<ComposerWidget> ComposerFrame::AddWidget(WidgetType widgetType) {
    const auto widgetTemplate = _controller->GetWidgetTemplate(widgetType);
    if (!widgetTemplate) return nullptr;

    const Ref<ComposerWidget> widget = widgetTemplate.Instantiate(&Owner());
    widget->RequestArrange.Add(this, &ComposerFrame::WidgetArrangeRequestHandler);
    widget->RequestDelete.Add(this, &ComposerFrame::WidgetDeleteRequestHandler);
    widget->ContentChanged.Add(this, &ComposerFrame::WidgetContentChangedHandler);
    widget->TransitionInFinished = widget->TransitionOutFinished = {this, &ComposerFrame::UnregisterWidgetTransition};
    _widgets.push_back(widget);
    return widget;
}

Ref<ComposerWidget> ComposerFrame::CreateWidget(WidgetType widgetType) {
    Ref<ComposerWidget> widget = AddWidget(widgetType);
    if (!widget) return nullptr;
    widget->Initialize();
    _data->Widgets.push_back(widget->Data());
    widget->Select();
    WidgetCreated.Raise(widget);
    widget->EditContent();  // Last, because being selected closes the inspector that this may open.
    return widget;
}

// By value: the caller's handle may be one of _widgets, which the erase overwrites.
void ComposerFrame::RemoveWidget(Ref<ComposerWidget> composerWidget) {  // NOLINT(performance-unnecessary-value-param)
    if (!composerWidget || std::erase(_widgets, composerWidget) == 0) return;
    std::erase(_data->Widgets, composerWidget->Data());
    // Taking away a new widget that never got its media only undoes the add: the document is as it was.
    if (!composerWidget->IsNew() || !LacksMedia(*composerWidget)) _controller->MarkAsDirty();
    WidgetRemoved.Raise(composerWidget);
    composerWidget->Owner().Destroy();
    UnregisterWidgetTransition(composerWidget);
    _controller->EscapeSelection();
}

void ComposerFrame::MoveWidget(const Ref<ComposerWidget>& widget, int step) {
    if (!widget) return;
    auto& order = _data->Widgets;
    const auto from = static_cast<int>(std::ranges::find(order, widget->Data()) - order.begin());
    if (std::min(from, from + step) < 0 || std::max(from, from + step) >= std::ssize(order)) return;

    // The neighbour may be of a kind that has no object to change places with.
    const auto passed = std::ranges::find(_widgets, order[from + step], &ComposerWidget::Data);
    if (passed != _widgets.end()) widget->Owner().SetSiblingIndex((*passed)->Owner().SiblingIndex());
    core::Utilities::Move(order, from, from + step);
    _controller->MarkAsDirty();
}

void ComposerFrame::WidgetArrangeRequestHandler(const Ref<ComposerWidget>& widget, ArrangeDirection direction) {
    direction == ArrangeDirection::Forward ? BringWidgetForward(widget) : SendWidgetBackward(widget);
}

void ComposerFrame::WidgetDeleteRequestHandler(const Ref<ComposerWidget>& widget) {
    if (LacksMedia(*widget)) return RemoveWidget(widget);
    Ask("Delete Widget", "Are you sure you want to delete this widget?", "Delete",
        {this, [this, widget] { RemoveWidget(widget); }});
}

void ComposerFrame::WidgetContentChangedHandler(const std::shared_ptr<content::Content>& content,
                                                const std::string& previousPath) {
    _controller->UpdateLinkedContentByPath(previousPath, false);
    if (content) _controller->AddLinkedContent(content, true);
}

void ComposerFrame::PlayTransitions(bool isShowing, bool animate) {
    _isShowing = isShowing;
    if (isShowing) Owner().SetActive(true);
    // All are counted before any starts: one with nothing to play reports at once, and must not seem to be the last.
    _widgetTransitions = _widgets;
    if (_widgets.empty()) return FinishTransitions();
    for (const auto& widget : std::vector(_widgets)) isShowing ? widget->Show(animate) : widget->Hide(animate);
}

void ComposerFrame::UnregisterWidgetTransition(const Ref<ar::ITransitionable>& widget) {
    if (std::erase(_widgetTransitions, widget) > 0 && _widgetTransitions.empty()) FinishTransitions();
}

void ComposerFrame::FinishTransitions() {
    if (!_isShowing && _widgets.empty()) Owner().SetActive(false);
    (_isShowing ? TransitionInFinished : TransitionOutFinished)(this);
}

}  // namespace kestu::composer
