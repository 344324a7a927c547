#pragma once

#include "engine/base/event.h"
#include "engine/controls/selectable.h"

namespace kestu::ui {

class SelectableGroup;

/// A control that is selected or not. It belongs to its group for as long as it is enabled.
class SelectableElement : public Selectable, public ClickHandler {
public:
    enum class InteractionType { Toggle, SelectOnly };

    static void Describe(Description<SelectableElement>& type);

    Event<bool> OnSelectionStateChanged;

    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool value) { Set(value, true); }
    /// The group may refuse to lose its last selected element.
    void Set(bool value, bool sendCallback);

    const Ref<SelectableGroup>& Group() const { return _group; }
    void SetGroup(Ref<SelectableGroup> group);

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetSelectionGroup(const Ref<SelectableGroup>& group);
    void ShowSelection();

    InteractionType _interactionType = InteractionType::Toggle;
    Ref<SceneObject> _graphic;  // Shown while it is selected.
    Ref<SelectableGroup> _group;
    bool _isSelected = false;
};

}  // namespace kestu::ui
