#pragma once

#include "engine/base/event.h"
#include "engine/canvas/label.h"
#include "engine/controls/selectable.h"

namespace kestu::ui {

class TabGroup;

/// One tab of a strip. It belongs to its group for as long as it is enabled.
class TabButton final : public Selectable, public ClickHandler {
public:
    static void Describe(Description<TabButton>& type);

    Event<bool> OnSelectionStateChanged;

    bool IsSelected() const { return _isSelected; }
    /// The group hears only of being selected.
    void Set(bool value, bool sendCallback);
    void SelectTab() { Set(true, true); }
    void DeselectTab() { Set(false, true); }

    const Ref<TabGroup>& Group() const { return _group; }
    void SetGroup(Ref<TabGroup> group);

    void OnPointerClick(const PointerEvent& /*event*/) override { SelectTab(); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void ShowSelection();

    bool _isSelected = false;
    Ref<TabGroup> _group;
    Ref<Label> _textLabel;
    Color _normalColor = kBlack, _selectedColor = kBlack;
    Ref<Graphic> _selectedRule;
};

/// Shows the page whose place in its list is the selected tab's place among its siblings, and hides the others.
class TabGroup final : public Component {
public:
    static void Describe(Description<TabGroup>& type);

    Event<> OnSelectionChanged;

    const Ref<TabButton>& SelectedTab() const { return _selectedTab; }
    void SelectTab(const Ref<TabButton>& tab) { tab->SelectTab(); }
    /// To the default tab: the one that the data names, or else the first that was selected when it joined.
    void ResetTabs();

    // For its tabs.
    void RegisterTab(TabButton& tab);
    void UnregisterTab(TabButton& tab) { std::erase(_tabButtons, &tab); }
    void NotifyTabSelected(TabButton& tab);

private:
    void OnDisable() override;

    Ref<TabButton> _defaultTab, _selectedTab;
    std::vector<Ref<SceneObject>> _tabTargetObjects;
    bool _resetOnDisable = false;
    std::vector<Ref<TabButton>> _tabButtons;
};

}  // namespace kestu::ui
