/*
 * Shows toolbar buttons only while there is something for them to act on, and passes their taps to
 * the controller or the selected widget. Updates cascade: a loaded scene refreshes the area, the
 * area refreshes the page, and the page refreshes the widget buttons, so a change at one level
 * also settles those below it. Page events belong to the area rather than the controller, so those
 * subscriptions move along with the selected area.
 */
#include "composer/window/scene_composer_tools.h"

#include "composer/api/view_ids.h"
#include "composer/window/widget_panel.h"
#include "core/managers/app_manager.h"

namespace kestu::composer {

using Self = SceneComposerTools;

void SceneComposerTools::Describe(Description<SceneComposerTools>& type) {
    type.Name("SceneComposerTools");
    type.Field("controller", &Self::_controller);
    type.Field("addWidgetButton", &Self::_addWidgetButton);
    type.Field("editWidgetButton", &Self::_editWidgetButton);
    type.Field("arrangeWidgetBackwardButton", &Self::_arrangeWidgetBackwardButton);
    type.Field("arrangeWidgetForwardButton", &Self::_arrangeWidgetForwardButton);
    type.Field("pageButton", &Self::_pageButton);
    type.Field("pageButtonLabel", &Self::_pageButtonLabel);
    type.Operation("SetInteractable", &Self::SetInteractable);
    type.Operation("ShowWidgetPanel", &Self::ShowWidgetPanel);
    type.Operation("InspectWidget", &Self::InspectWidget);
    type.Operation("ArrangeWidgetBackward", &Self::ArrangeWidgetBackward);
    type.Operation("ArrangeWidgetForward", &Self::ArrangeWidgetForward);
    type.Operation("NextFrame", &Self::NextFrame);
}

void SceneComposerTools::OnFirstFrame() {
    // Without a controller nothing is subscribed, and the buttons stay as they were laid out.
    if (!_controller) return;
    _controller->SceneLoaded.Add(this, &Self::OnSceneLoadedHandler);
    _controller->SelectedAreaChanged.Add(this, &Self::OnSelectedAreaChanged);
    _controller->AreaRemoved.Add(this, &Self::OnSelectedAreaChanged);
    _controller->SelectedWidgetChanged.Add(this, &Self::OnSelectedWidgetChanged);
    // Catches up with a scene that was loaded before the subscriptions were made. One without
    // areas counts as no scene, which hides the add button.
    OnSceneLoadedHandler(_controller->Areas().empty() ? nullptr : _controller->Scene());
}

void SceneComposerTools::ShowWidgetPanel() {
    core::AppManager::SetView(
        core::ViewRequest::Open(kWidgetPanelId, std::make_shared<WidgetPanelProperties>(_controller)));
}

void SceneComposerTools::ArrangeWidgetBackward() {
    if (const auto widget = _controller->GetSelectedWidget()) widget->SendBackward();
}

void SceneComposerTools::ArrangeWidgetForward() {
    if (const auto widget = _controller->GetSelectedWidget()) widget->BringForward();
}

void SceneComposerTools::OnSceneLoadedHandler(const std::shared_ptr<content::Scene>& scene) {
    SetComponentVisbility(*_addWidgetButton, scene != nullptr);
    OnSelectedAreaChanged();
}

void SceneComposerTools::OnSelectedAreaChanged() {
    // The handlers come off before the area is read again. Otherwise an area that is no longer
    // selected would go on reporting its pages, and a second run for the same area would add each
    // handler twice.
    if (_selectedArea) {
        _selectedArea->SelectedFrameChanged.RemoveAll(this);
        _selectedArea->FrameCreated.RemoveAll(this);
        _selectedArea->FrameRemoved.RemoveAll(this);
    }
    _selectedArea = _controller->SelectedArea();
    if (_selectedArea) {
        for (auto* event :
             {&_selectedArea->SelectedFrameChanged, &_selectedArea->FrameCreated, &_selectedArea->FrameRemoved})
            event->Add(this, &Self::OnSelectedFrameChanged);
    }
    // Needed without an area as well, since it then hides the page button.
    OnSelectedFrameChanged();
}

void SceneComposerTools::OnSelectedFrameChanged() {
    OnSelectedWidgetChanged(_controller->GetSelectedWidget());
    // A single page leaves nothing to switch to. The label counts from 1: with three pages and the
    // second one current, IndexOf gives 1 and the button reads 2.
    const bool hasPages = _selectedArea && _selectedArea->Frames().size() >= 2;
    if (hasPages) _pageButtonLabel->SetText(std::to_string(_selectedArea->IndexOf(_selectedArea->CurrentFrame()) + 1));
    SetComponentVisbility(*_pageButton, hasPages);
}

void SceneComposerTools::OnSelectedWidgetChanged(const Ref<ComposerWidget>& widget) {
    for (const auto& button : {_editWidgetButton, _arrangeWidgetBackwardButton, _arrangeWidgetForwardButton})
        SetComponentVisbility(*button, static_cast<bool>(widget));
}

void SceneComposerTools::SetComponentVisbility(Button& item, bool enable) {
    // A button that is already gone is not shrunk again. Showing has no such check, so a visible
    // button bounces anew at each call.
    if (!enable && !item.Owner().IsActive()) return;
    Transform& transform = item.GetTransform();
    // A shrink that is still running would otherwise work against the bounce, and deactivate at
    // its end a button that has just been shown again.
    TweenPlayer::Current().KillTweensOf(transform);
    // A finished shrink leaves the scale at 0 and an interrupted one leaves it somewhere between,
    // so both animations start from full size.
    transform.SetLocalScale(Vector3(1));
    item.SetInteractable(enable);
    if (enable) {
        item.Owner().SetActive(true);
        Tween::PunchScale(transform, Vector3(0.2f), 0.25f, 4, 1).SetEase(TweenEase::InOutQuad);
    } else {
        // The object stays active until the shrink has ended, so that it can be seen. Taps are
        // already refused from the start of it.
        const Callback<> deactivate{&item, [&item] { item.Owner().SetActive(false); }};
        Tween::LocalScale(transform, {}, 0.125f).SetEase(TweenEase::InOutQuad).OnComplete(deactivate);
    }
}

}  // namespace kestu::composer
