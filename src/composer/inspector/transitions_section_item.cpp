/*
 * Edits one transition effect in a row of its own. Initialize binds the row to an effect and its
 * widget and fills the fields; later input is written to that shared effect. RangeOf decides by
 * the effect's type how many target fields appear, how their numbers look and which limits apply,
 * so display and input agree.
 */
#include "composer/inspector/transitions_section_item.h"

#include "composer/inspector/field_text.h"
#include "core/utilities/utilities.h"
#include "engine/base/strings.h"
#include "engine/data/description.h"

namespace kestu::composer {
namespace {

using core::Utilities::SplitCamelCase;
using Self = WidgetInspectorTransitionsSectionItem;

// The defaults describe a type without a target: no axes, so every target field is hidden.
struct TargetRange {
    int Axes = 0;
    float Min = 0, Max = 0, Step = 0;
    NumberKind Kind = NumberKind::Factor;
};

// Both forms of an effect have the same range. Fading uses one number from 0 to 1, and the others
// use three.
TargetRange RangeOf(content::TransitionType type) {
    using enum content::TransitionType;
    if (type == FadeTo || type == FadeFrom) return {1, 0, 1, 0.1f, NumberKind::Factor};
    if (type == MoveTo || type == MoveFrom) return {3, -1024, 1024, 1, NumberKind::Length};
    if (type == RotateTo || type == RotateFrom) return {3, -360, 360, 1, NumberKind::Angle};
    if (type == ScaleTo || type == ScaleFrom) return {3, -10, 10, 0.1f, NumberKind::Factor};
    return {};
}

/// Offers the values from `first` on. One that is not among them is shown as the `fallback` that it plays like.
template <Enumeration E>
void ShowChoice(Dropdown& dropdown, E value, E first, E fallback) {
    std::vector<std::string> names;
    // Skips by position while the code below counts by value, so the enumerators have to run from
    // 0 without gaps.
    for (const Enumerator& each : Enumerators<E>().subspan(static_cast<int>(first)))
        names.push_back(SplitCamelCase(each.Name));
    const bool offered = value >= first && static_cast<int>(value) <= Enumerators<E>().back().Value;
    dropdown.SetOptions(std::move(names));
    // Options count from 0 at `first`. If `first` has the value 1, a value of 3 is option 2. The
    // fallback must itself be among the options, or the index would be wrong.
    dropdown.SetValueSilently(static_cast<int>(offered ? value : fallback) - static_cast<int>(first));
}

}  // namespace

void WidgetInspectorTransitionsSectionItem::Describe(Description<Self>& type) {
    type.Name("WidgetInspectorTransitionsSectionItem");
    type.Field("titleLabel", &Self::_titleLabel);
    type.Field("targetInputFields", &Self::_targetInputFields);
    type.Field("delayInputField", &Self::_delayInputField);
    type.Field("durationInputField", &Self::_durationInputField);
    type.Field("loopCountInputField", &Self::_loopCountInputField);
    type.Field("easingDropdown", &Self::_easingDropdown);
    type.Field("loopModeDropdown", &Self::_loopModeDropdown);
    type.Operation("SetTargetX", &Self::SetTargetX);
    type.Operation("SetTargetY", &Self::SetTargetY);
    type.Operation("SetTargetZ", &Self::SetTargetZ);
    type.Operation("SetTargetW", &Self::SetTargetW);
    type.Operation("SetDelay", &Self::SetDelay);
    type.Operation("SetDuration", &Self::SetDuration);
    type.Operation("SetEasing", &Self::SetEasing);
    type.Operation("SetLoopMode", &Self::SetLoopMode);
    type.Operation("SetLoopCount", &Self::SetLoopCount);
    type.Operation("Delete", &Self::Delete);
}

void WidgetInspectorTransitionsSectionItem::Initialize(std::shared_ptr<content::TransitionEffect> effect,
                                                       Ref<ComposerWidget> widget) {
    using content::TransitionLoopMode;
    // Set before anything else, as UpdateTargetInputFields and the lines after it read the effect
    // through this member.
    _transitionEffect = std::move(effect);
    _widget = std::move(widget);
    _titleLabel->SetText(SplitCamelCase(EnumName(_transitionEffect->Type)));
    UpdateTargetInputFields();
    _delayInputField->SetText(NumberText(_transitionEffect->Delay, NumberKind::Seconds));
    _durationInputField->SetText(NumberText(_transitionEffect->Duration, NumberKind::Seconds));
    _loopCountInputField->SetText(std::to_string(_transitionEffect->LoopCount));
    // An easing outside the offered values is shown as OutQuad. Only the dropdown is set,
    // silently, so the effect keeps its stored value until the user picks another.
    ShowChoice(*_easingDropdown, _transitionEffect->Ease, TweenEase::Linear, TweenEase::OutQuad);
    ShowChoice(*_loopModeDropdown, _transitionEffect->Looping, TransitionLoopMode::None, TransitionLoopMode::None);
}

void WidgetInspectorTransitionsSectionItem::UpdateTargetInputFields() {
    const TargetRange range = RangeOf(_transitionEffect->Type);
    for (int axis = 0; axis < std::ssize(_targetInputFields); ++axis) {
        ui::MaterialTextField& field = *_targetInputFields[axis];
        // Switches the parent object and not just the field, so whatever else stands under that
        // parent is hidden with it. For a move, the fields at 0 to 2 are shown and one at 3 is
        // hidden.
        field.Owner().Parent()->SetActive(axis < range.Axes);
        // A single axis occurs only for fading, hence "Alpha". The letters allow for four fields
        // at most.
        field.SetLabel(range.Axes == 1 ? "Alpha" : std::string(1, "XYZW"[axis]));
        if (field.Helper()) field.Helper()->SetContraints(range.Min, range.Max, range.Step);
        field.SetText(NumberText(_transitionEffect->Target[axis], range.Kind));
    }
}

void WidgetInspectorTransitionsSectionItem::WriteNumber(float& field, const std::string& text, NumberKind kind,
                                                        float min, float max) {
    // Compares with the text on show, so a delay of 0.333, shown as "0.33", is not rounded just
    // because the field was left. Changed text is limited: "5" for an alpha becomes 1. Text that
    // is no number counts as 0 and is then clamped as well.
    if (text != NumberText(field, kind)) Write(field, std::clamp(NumberOf(text), min, max));
}

void WidgetInspectorTransitionsSectionItem::SetTargetAlong(int axis, const std::string& text) {
    // The field's helper limits its text, but only after this has been told of it.
    const TargetRange range = RangeOf(_transitionEffect->Type);
    // Uses the kind with which UpdateTargetInputFields wrote the field; with another, untouched
    // text would look changed.
    WriteNumber(_transitionEffect->Target[axis], text, range.Kind, range.Min, range.Max);
}

void WidgetInspectorTransitionsSectionItem::SetLoopCount(const std::string& text) {
    // Whole numbers are shown in full, so untouched text gives back the same count and needs no
    // comparison as in WriteNumber. Text that is no number counts as 0.
    Write(_transitionEffect->LoopCount, ParseInt(text).value_or(0));
}

}  // namespace kestu::composer
