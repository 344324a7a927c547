/*
 * Declares the toolbar's buttons, the actions behind them and the handlers that narrow from scene
 * to area to page to widget. Whether the toolbar takes input is stored in the CanvasGroup of its
 * own object and not in a field, so that component must be there.
 */
#pragma once

#include "composer/model/scene_composer_controller.h"

namespace kestu::composer {

/// The toolbar, whose buttons come and go with the selection.
class SceneComposerTools final : public Component {
public:
    static void Describe(Description<SceneComposerTools>& type);

    bool Interactable() const { return Owner().GetComponent<CanvasGroup>()->IsInteractable(); }
    void SetInteractable(bool value) { Owner().GetComponent<CanvasGroup>()->SetInteractable(value); }

    void ShowWidgetPanel();
    void InspectWidget() { _controller->InspectSelectedWidget(); }
    void ArrangeWidgetBackward();
    void ArrangeWidgetForward();
    void NextFrame() { _controller->NextFrame(); }

private:
    void OnFirstFrame() override;
    void OnSceneLoadedHandler(const std::shared_ptr<content::Scene>& scene);
    void OnSelectedAreaChanged();
    void OnSelectedFrameChanged();
    void OnSelectedWidgetChanged(const Ref<ComposerWidget>& widget);
    static void SetComponentVisbility(Button& item, bool enable);

    Ref<SceneComposerController> _controller;
    Ref<Button> _addWidgetButton, _editWidgetButton, _arrangeWidgetBackwardButton, _arrangeWidgetForwardButton;
    Ref<Button> _pageButton;
    Ref<Label> _pageButtonLabel;
    // The area whose page events are subscribed to, kept so that they can be unsubscribed once the
    // controller has selected another.
    Ref<ComposerArea> _selectedArea;
};

}  // namespace kestu::composer
