/*
 * Declares the section that edits a widget's entering and leaving effects. Choosing from one of
 * the two dropdowns leads to AddEffect, which turns the option's index into an effect type. Rows
 * are made from a template, and their requests for deletion come back to DeleteControl.
 */
#pragma once

#include "composer/inspector/transitions_section_item.h"
#include "composer/inspector/widget_inspector_section.h"
#include "engine/data/template.h"

namespace kestu::composer {

enum class TransitionDirection { In, Out };

/// The effects with which the widget enters and leaves. Each of fade, move, rotate and scale is offered once a list.
class WidgetInspectorTransitionsSection final : public WidgetInspectorSection<ComposerWidget> {
public:
    static void Describe(Description<WidgetInspectorTransitionsSection>& type);

    void OnTransitionInDropdownSelection(int index) { AddEffect(TransitionDirection::In, index); }
    void OnTransitionOutDropdownSelection(int index) { AddEffect(TransitionDirection::Out, index); }

private:
    using Item = WidgetInspectorTransitionsSectionItem;

    // The controls of one direction. The effects themselves stay in the widget's data.
    struct List {
        static void Describe(Description<List>& type);

        Ref<Dropdown> AddDropdown;
        Ref<SceneObject> Container;
    };

    void OnWidgetSet() override;
    void PopulateEffects();
    List& ListOf(TransitionDirection direction) { return direction == TransitionDirection::In ? _in : _out; }
    // Const for the section only: the reference leads into the widget's data and can be used to
    // change it. The transition data must exist.
    content::Nodes<content::TransitionEffect>& EffectsOf(TransitionDirection direction) const;
    std::vector<content::TransitionType> GetAvailableEffectTypes(TransitionDirection direction) const;
    void AddEffect(TransitionDirection direction, int index);
    void AddEffectControl(TransitionDirection direction, std::shared_ptr<content::TransitionEffect> effect);
    void DeleteControl(TransitionDirection direction, Item& item);
    void UpdateDropdown(TransitionDirection direction);

    Template<Item> _transitionEffectTemplate;
    List _in, _out;
};

}  // namespace kestu::composer
