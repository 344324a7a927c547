/*
 * Lists the effects with which a widget enters and leaves, and lets the user add and delete them.
 * Both directions run through the same methods, with ListOf giving the controls and EffectsOf the
 * data. A change goes to the widget's data first, then to the rows, and last to the dropdown,
 * which is worked out anew from the data. OnWidgetSet must run before the rest, as it makes sure
 * that there is transition data to refer to.
 */
#include "composer/inspector/transitions_section.h"

#include "composer/inspector/field_text.h"
#include "composer/window/rows.h"
#include "core/utilities/utilities.h"

namespace kestu::composer {
namespace {

using content::TransitionType;
using Self = WidgetInspectorTransitionsSection;

// The two forms of one effect: From is offered for entering and To for leaving.
struct Family {
    TransitionType From, To;
};

// The order here is the order of the dropdown's options.
constexpr Family kFamilies[] = {{TransitionType::FadeFrom, TransitionType::FadeTo},
                                {TransitionType::MoveFrom, TransitionType::MoveTo},
                                {TransitionType::RotateFrom, TransitionType::RotateTo},
                                {TransitionType::ScaleFrom, TransitionType::ScaleTo}};

}  // namespace

void WidgetInspectorTransitionsSection::List::Describe(Description<List>& type) {
    type.Name("TransitionList");
    type.Field("dropdown", &List::AddDropdown);
    type.Field("container", &List::Container);
}

void WidgetInspectorTransitionsSection::Describe(Description<Self>& type) {
    type.Name("WidgetInspectorTransitionsSection").Extends<WidgetInspectorSection>();
    type.Field("transitionEffectTemplate", &Self::_transitionEffectTemplate);
    type.Field("transitionIn", &Self::_in);
    type.Field("transitionOut", &Self::_out);
    type.Operation("OnTransitionInDropdownSelection", &Self::OnTransitionInDropdownSelection);
    type.Operation("OnTransitionOutDropdownSelection", &Self::OnTransitionOutDropdownSelection);
}

void WidgetInspectorTransitionsSection::OnWidgetSet() {
    auto& transitions = Widget()->Data()->Transitions;
    // EffectsOf dereferences this without a check. Creating it does not mark the widget as
    // changed, so merely looking at a widget is no edit.
    if (!transitions) transitions = std::make_shared<content::TransitionData>();
    PopulateEffects();
}

void WidgetInspectorTransitionsSection::PopulateEffects() {
    for (const auto direction : {TransitionDirection::In, TransitionDirection::Out}) {
        // Rows of the former widget go first, since each is bound to an effect of that widget.
        RemoveRows(*ListOf(direction).Container);
        for (const auto& effect : EffectsOf(direction)) AddEffectControl(direction, effect);
        UpdateDropdown(direction);
    }
}

content::Nodes<content::TransitionEffect>& WidgetInspectorTransitionsSection::EffectsOf(
    TransitionDirection direction) const {
    content::TransitionData& transitions = *Widget()->Data()->Transitions;
    return direction == TransitionDirection::In ? transitions.In : transitions.Out;
}

// A family is taken as soon as either of its forms is in the list, so a MoveTo among the entering
// effects also keeps MoveFrom from being offered. If the entering list holds just a FadeFrom, the
// result is MoveFrom, RotateFrom, ScaleFrom.
std::vector<TransitionType> WidgetInspectorTransitionsSection::GetAvailableEffectTypes(
    TransitionDirection direction) const {
    std::vector<TransitionType> types;
    for (const Family& family : kFamilies) {
        const auto isOfFamily = [&](const auto& effect) {
            return effect->Type == family.From || effect->Type == family.To;
        };
        if (std::ranges::none_of(EffectsOf(direction), isOfFamily))
            types.push_back(direction == TransitionDirection::In ? family.From : family.To);
    }
    return types;
}

void WidgetInspectorTransitionsSection::UpdateDropdown(TransitionDirection direction) {
    std::vector<std::string> names;
    for (const TransitionType type : GetAvailableEffectTypes(direction))
        names.push_back(core::Utilities::SplitCamelCase(EnumName(type)));

    const List& list = ListOf(direction);
    // Has to come before the names are moved from in the next line. With all four families in use
    // there is nothing to add, and the dropdown is disabled.
    list.AddDropdown->SetInteractable(!names.empty());
    list.AddDropdown->SetOptions(std::move(names));
    // The dropdown serves as an add button. With no option selected, picking the first one is also
    // a change and is reported.
    ShowNoOption(*list.AddDropdown);
    list.Container->SetActive(!EffectsOf(direction).empty());
}

void WidgetInspectorTransitionsSection::AddEffect(TransitionDirection direction, int index) {
    if (!Editable()) return;
    // The index refers to the options as UpdateDropdown last built them. The same call on an
    // unchanged list gives the same order, so with only fade in use, index 1 is rotate.
    const auto types = GetAvailableEffectTypes(direction);
    if (index < 0 || index >= std::ssize(types)) return;
    const auto effect = std::make_shared<content::TransitionEffect>(types[index]);
    EffectsOf(direction).push_back(effect);
    Widget()->SetDirty(true);
    // The row shares the effect just put in the list, so what is edited in the row reaches the
    // widget's data directly.
    AddEffectControl(direction, effect);
    UpdateDropdown(direction);
}

void WidgetInspectorTransitionsSection::AddEffectControl(TransitionDirection direction,
                                                         std::shared_ptr<content::TransitionEffect> effect) {
    const Ref<Item> item = _transitionEffectTemplate.Instantiate(ListOf(direction).Container.Get());
    item->Initialize(std::move(effect), Widget());
    // The direction is captured because the row does not know which list it belongs to.
    item->RequestDelete.Add(this, [this, direction, item] { DeleteControl(direction, *item); });
}

void WidgetInspectorTransitionsSection::DeleteControl(TransitionDirection direction, Item& item) {
    if (!Editable()) return;
    // Shared pointers compare by address, so only this row's effect goes, even if another has
    // equal values. The row is still needed here to name its effect and is removed afterwards.
    std::erase(EffectsOf(direction), item.TransitionEffect());
    Widget()->SetDirty(true);
    RemoveRow(item.Owner());
    UpdateDropdown(direction);
}

}  // namespace kestu::composer
