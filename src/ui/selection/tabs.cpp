#include "ui/selection/tabs.h"

#include "engine/data/description.h"
#include "engine/layout/layout.h"

namespace kestu::ui {

void TabButton::Describe(Description<TabButton>& type) {
    type.Name("TabButton").Extends<Selectable>();
    type.Field("isSelected", &TabButton::_isSelected);
    type.Field("group", &TabButton::_group);
    type.Field("textLabel", &TabButton::_textLabel);
    type.Field("normalColor", &TabButton::_normalColor);
    type.Field("selectedColor", &TabButton::_selectedColor);
    type.Field("selectedRule", &TabButton::_selectedRule);
    type.Field("onSelectionStateChanged", &TabButton::OnSelectionStateChanged);
    type.Operation("SelectTab", &TabButton::SelectTab);
    type.Operation("DeselectTab", &TabButton::DeselectTab);
}

void TabButton::Set(bool value, bool sendCallback) {
    if (std::exchange(_isSelected, value) == value) return;
    if (value && _group) _group->NotifyTabSelected(*this);
    ShowSelection();
    if (sendCallback) OnSelectionStateChanged.Raise(value);
}

void TabButton::SetGroup(Ref<TabGroup> group) {
    if (_group) _group->UnregisterTab(*this);
    _group = std::move(group);
    if (_group) _group->RegisterTab(*this);
    if (_group && _isSelected) _group->NotifyTabSelected(*this);
}

void TabButton::OnEnable() {
    Selectable::OnEnable();
    SetGroup(_group);
    ShowSelection();
}

void TabButton::OnDisable() {
    Selectable::OnDisable();
    if (_group) _group->UnregisterTab(*this);
}

void TabButton::ShowSelection() {
    if (_textLabel) _textLabel->SetColor(_isSelected ? _selectedColor : _normalColor);
    if (_selectedRule) _selectedRule->Owner().SetActive(_isSelected);
}

void TabGroup::Describe(Description<TabGroup>& type) {
    type.Name("TabGroup");
    type.Field("defaultTab", &TabGroup::_defaultTab);
    type.Field("tabTargetObjects", &TabGroup::_tabTargetObjects);
    type.Field("resetOnDisable", &TabGroup::_resetOnDisable);
    type.Field("onSelectionChanged", &TabGroup::OnSelectionChanged);
    type.Operation("SelectTab", &TabGroup::SelectTab);
    type.Operation("ResetTabs", &TabGroup::ResetTabs);
}

void TabGroup::ResetTabs() {
    if (_defaultTab) _defaultTab->SelectTab();
}

void TabGroup::OnDisable() {
    if (_resetOnDisable) ResetTabs();
}

void TabGroup::RegisterTab(TabButton& tab) {
    if (std::ranges::find(_tabButtons, Ref<TabButton>(&tab)) == _tabButtons.end()) _tabButtons.emplace_back(&tab);
    if (!_defaultTab && tab.IsSelected()) _defaultTab = &tab;
}

void TabGroup::NotifyTabSelected(TabButton& tab) {
    if (_selectedTab == &tab) return;
    if (_selectedTab) _selectedTab->DeselectTab();
    _selectedTab = &tab;

    const int selected = tab.Owner().SiblingIndex();
    const Ref<SceneObject> shown = selected < std::ssize(_tabTargetObjects) ? _tabTargetObjects[selected] : nullptr;
    for (const Ref<SceneObject>& page : _tabTargetObjects) {
        if (page) page->SetActive(page == shown);
    }
    if (shown) RebuildLayout(shown->GetRect());
    OnSelectionChanged.Raise();
}

}  // namespace kestu::ui
