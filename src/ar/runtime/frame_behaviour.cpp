/*
 * Builds a page's widgets and moves them in and out together. `StartTransitions` lists the widgets
 * that take part, starts them, and `OnWidgetFinished` strikes them off; when the list runs empty,
 * the page reports that it is in or out. While the page is shown, a change in tracking sets each
 * widget's visibility anew.
 */
#include "ar/runtime/frame_behaviour.h"

#include "ar/session/kestu_trackable_handler.h"
#include "ar/widgets/widget_behaviour.h"
#include "engine/data/description.h"

namespace kestu::ar {

void FrameBehaviour::Describe(Description<FrameBehaviour>& type) {
    type.Name("FrameBehaviour");
}

void FrameBehaviour::Initialize(const content::FrameData& data, AreaBehaviour& area) {
    Owner().SetActive(false);
    _areaBehaviour = &area;
    _trackable = KestuTrackableHandler::Of(Owner());
    for (const auto& widgetData : data.Widgets) {
        const auto widgetTemplate = SceneBehaviour::GetWidgetTemplate(widgetData->WidgetType);
        // A widget type without a template is left out, and the rest of the page is still built.
        if (!widgetTemplate) continue;
        const Ref<WidgetBehaviour> widget = widgetTemplate.Instantiate(&Owner());
        widget->Initialize(widgetData, *this);
        // Both ends lead to the same handler, which tells them apart by `_isShown`.
        widget->TransitionInFinished = widget->TransitionOutFinished = {this, &FrameBehaviour::OnWidgetFinished};
        _widgets.push_back(widget);
    }
}

/// All are listed before any starts: one with nothing to play reports at once, and must not seem to be the last.
void FrameBehaviour::StartTransitions(bool showing, bool animate, const auto& takesPart) {
    _isShown = showing;
    // Forgets whom an interrupted transition was still waiting for, so that the page reports for
    // the newest one.
    _widgetTransitions.clear();
    for (const auto& widget : _widgets) {
        if (takesPart(*widget)) _widgetTransitions.emplace_back(widget);
    }
    // With nobody to wait for, no widget would ever report, and a page being left would never be
    // deactivated.
    if (_widgetTransitions.empty()) return (showing ? TransitionInFinished : TransitionOutFinished)(this);
    // Walks over a copy, because a widget that finishes at once erases itself from
    // `_widgetTransitions` during the loop.
    for (const auto& widget : std::vector(_widgetTransitions)) showing ? widget->Show(animate) : widget->Hide(animate);
}

void FrameBehaviour::Show(bool animate) {
    Owner().SetActive(true);
    if (_trackable) _trackable->OnTrackingStateChanged.Add(this, &FrameBehaviour::OnTrackingChanged);
    StartTransitions(true, animate,
                     [this](const WidgetBehaviour& each) { return IsWidgetVisiblityModeCompatible(each); });
}

void FrameBehaviour::Hide(bool animate) {
    if (_trackable) _trackable->OnTrackingStateChanged.RemoveAll(this);
    // Widgets that are not active, such as those that do not suit the tracking, have nothing to
    // play and are not waited for.
    StartTransitions(false, animate, [](const WidgetBehaviour& each) { return each.Owner().IsActive(); });
}

void FrameBehaviour::OnWidgetFinished(const Ref<ITransitionable>& widget) {
    // Ignores a widget that is not awaited, and waits on while others are left.
    if (std::erase(_widgetTransitions, widget) == 0 || IsTransitionInProgress()) return;
    (_isShown ? TransitionInFinished : TransitionOutFinished)(this);
}

void FrameBehaviour::OnTrackingChanged() const {
    for (const auto& widget : _widgets) widget->SetVisibility(IsWidgetVisiblityModeCompatible(*widget));
}

bool FrameBehaviour::IsWidgetVisiblityModeCompatible(const WidgetBehaviour& widget) const {
    using enum content::VisibilityModes;
    const content::VisibilityModes modes = widget.Data().Visibility;
    // Without a trackable, a widget needs the `Static` flag. With one, `None` fits in either
    // state, and otherwise `AR` counts while tracked and `Static` while not.
    if (!_trackable) return HasFlag(modes, Static);
    return modes == None || HasFlag(modes, _trackable->IsTracked() ? AR : Static);
}

}  // namespace kestu::ar
