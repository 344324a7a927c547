#include "ui/selection/selectable_element.h"

#include "engine/base/log.h"
#include "engine/data/description.h"
#include "ui/selection/selectable_group.h"

namespace kestu::ui {

void SelectableElement::Describe(Description<SelectableElement>& type) {
    type.Name("SelectableElement").Extends<Selectable>();
    type.Field("interactionType", &SelectableElement::_interactionType);
    type.Field("graphic", &SelectableElement::_graphic);
    type.Field("group", &SelectableElement::_group);
    type.Field("isSelected", &SelectableElement::_isSelected);
    type.Field("onSelectionStateChanged", &SelectableElement::OnSelectionStateChanged);
    type.Operation("SetIsSelected", &SelectableElement::SetIsSelected);
}

void SelectableElement::Set(bool value, bool sendCallback) {
    if (value == _isSelected) return;
    if (!value && _group && !_group->AllowEmptySelection() && _group->GetSelectedElements().size() == 1) {
        return Log("An item must be selected.");
    }
    _isSelected = value;
    if (value && _group) _group->NotifyItemSelected(this);
    ShowSelection();
    if (sendCallback) OnSelectionStateChanged.Raise(_isSelected);
}

void SelectableElement::SetGroup(Ref<SelectableGroup> group) {
    SetSelectionGroup(group);
    _group = std::move(group);
}

void SelectableElement::SetSelectionGroup(const Ref<SelectableGroup>& group) {
    if (_group) _group->UnregisterSelectableItem(this);
    if (!group || !IsRunning()) return;
    group->RegisterSelectableItem(this);
    if (_isSelected) group->NotifyItemSelected(this);
}

void SelectableElement::OnPointerClick(const PointerEvent& /*event*/) {
    if (IsRunning() && IsInteractable()) Set(_interactionType == InteractionType::SelectOnly || !_isSelected, true);
}

void SelectableElement::OnEnable() {
    Selectable::OnEnable();
    SetSelectionGroup(_group);
    ShowSelection();
}

void SelectableElement::OnDisable() {
    SetSelectionGroup(nullptr);
    Selectable::OnDisable();
}

void SelectableElement::ShowSelection() {
    if (_graphic) _graphic->SetActive(_isSelected);
}

}  // namespace kestu::ui
