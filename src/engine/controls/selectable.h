#pragma once

#include "engine/canvas/graphic.h"
#include "engine/pointer/handlers.h"

namespace kestu::inline engine {

/// Base of the controls: can be switched off, takes the selection when pressed, and shows its state by tinting a
/// graphic and dimming itself. A subclass that overrides one of its steps or events calls it too.
class Selectable : public Component, public PressHandler, public HoverHandler, public SelectHandler {
public:
    static void Describe(Description<Selectable>& type);

    /// Its own switch, and that of every canvas group on and above it.
    bool IsInteractable() const;
    void SetInteractable(bool interactable);

    /// Makes its object the event system's selected one, if it is running and interactable.
    void Select();
    /// Whether its object is the event system's selected one.
    bool HasFocus() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter() override { _hovered = true; }
    void OnPointerExit() override { _hovered = false; }
    void OnSelect() override {}
    void OnDeselect() override {}

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void ShowState();
    void Show(Color tint, float alpha);
    void DropFocus();

    std::optional<Ref<Graphic>> _target;  // Unless it is set, the graphic on its own object.
    Color _normalTint = kWhite;
    Color _hoveredTint{0.93f, 0.93f, 0.93f, 1};
    Color _pressedTint{0.8f, 0.8f, 0.8f, 1};
    Color _disabledTint = kWhite;
    float _disabledAlpha = 0.38f;  // Of the whole control.
    bool _interactable = true;
    bool _hovered = false;
    std::vector<int> _pointers;
};

}  // namespace kestu::inline engine
