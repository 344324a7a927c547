#include "ui/selection/selectable_group.h"

#include "engine/data/description.h"

namespace kestu::ui {

void SelectableGroup::Describe(Description<SelectableGroup>& type) {
    type.Name("SelectableGroup");
    type.Field("allowMultipleSelections", &SelectableGroup::_allowMultipleSelections);
    type.Field("allowEmptySelection", &SelectableGroup::_allowEmptySelection);
    type.Field("onSelectionChanged", &SelectableGroup::OnSelectionChanged);
    type.Operation("SelectItem", &SelectableGroup::SelectItem);
    type.Operation("DeselectAll", &SelectableGroup::DeselectAll);
}

void SelectableGroup::SelectItem(const Element& item) {
    if (IsValidSelectionElement(item)) item->Set(true, true);
}

void SelectableGroup::DeselectAll() {
    const bool allowed = std::exchange(_allowEmptySelection, true);
    DeselectAllBut(nullptr);
    _allowEmptySelection = allowed;
}

void SelectableGroup::DeselectAllBut(const Element& kept) {
    // A copy, because a listener may enable or disable elements.
    for (const Element& element : std::vector(_elements)) {
        if (element && element != kept) element->Set(false, true);
    }
}

SelectableGroup::Element SelectableGroup::GetSelectedElement() const {
    const auto found = std::ranges::find_if(_elements, &SelectableElement::IsSelected);
    return found == _elements.end() ? nullptr : *found;
}

std::vector<SelectableGroup::Element> SelectableGroup::GetSelectedElements() const {
    std::vector<Element> selected;
    std::ranges::copy_if(_elements, std::back_inserter(selected), &SelectableElement::IsSelected);
    return selected;
}

bool SelectableGroup::IsValidSelectionElement(const Element& item) const {
    return item && std::ranges::find(_elements, item) != _elements.end();
}

void SelectableGroup::RegisterSelectableItem(const Element& element) {
    if (!element || IsValidSelectionElement(element)) return;
    _elements.push_back(element);
    element->OnSelectionStateChanged.Add(this, &SelectableGroup::StateHandler);
}

void SelectableGroup::UnregisterSelectableItem(const Element& element) {
    if (element && std::erase(_elements, element) > 0)
        element->OnSelectionStateChanged.Remove(this, &SelectableGroup::StateHandler);
}

void SelectableGroup::NotifyItemSelected(const Element& item) {
    if (!_allowMultipleSelections && IsValidSelectionElement(item)) DeselectAllBut(item);
}

}  // namespace kestu::ui
