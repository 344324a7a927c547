#pragma once

#include "ui/selection/selectable_element.h"

namespace kestu::ui {

/// Lets one or several of its elements be selected, and may insist on at least one. Its elements are in the order in
/// which they were last enabled.
class SelectableGroup final : public Component {
public:
    using Element = Ref<SelectableElement>;

    static void Describe(Description<SelectableGroup>& type);

    /// For every change of any element.
    Event<> OnSelectionChanged;

    bool AllowMultiSelection() const { return _allowMultipleSelections; }
    bool AllowEmptySelection() const { return _allowEmptySelection; }

    void SelectItem(const Element& item);
    /// Even if it may not be empty.
    void DeselectAll();
    bool HasSelection() const { return static_cast<bool>(GetSelectedElement()); }
    Element GetSelectedElement() const;
    std::vector<Element> GetSelectedElements() const;
    bool IsValidSelectionElement(const Element& item) const;

    // For its elements.
    void RegisterSelectableItem(const Element& element);
    void UnregisterSelectableItem(const Element& element);
    void NotifyItemSelected(const Element& item);

private:
    void DeselectAllBut(const Element& kept);
    void StateHandler() { OnSelectionChanged.Raise(); }

    bool _allowMultipleSelections = false;
    bool _allowEmptySelection = false;
    std::vector<Element> _elements;
};

}  // namespace kestu::ui
