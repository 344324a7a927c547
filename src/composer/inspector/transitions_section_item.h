/*
 * Ties the input controls of one transition effect to the effect's data. The setters take raw text
 * or a dropdown index, turn it into a value and, where their bodies are here, end in Write or
 * WriteNumber. Write hands the field and its new value to the widget's Edit instead of assigning
 * the field itself. The setters reach through _transitionEffect before Write looks at _widget, so
 * the effect must be set before a control can call them.
 */
#pragma once

#include <cfloat>

#include "composer/inspector/field_text.h"
#include "composer/widgets/composer_widget.h"
#include "engine/controls/dropdown.h"
#include "ui/forms/material_text_field.h"

namespace kestu::composer {

/// The controls of one effect, which they change in place.
class WidgetInspectorTransitionsSectionItem final : public Component {
public:
    static void Describe(Description<WidgetInspectorTransitionsSectionItem>& type);

    Event<Ref<WidgetInspectorTransitionsSectionItem>> RequestDelete;

    void Initialize(std::shared_ptr<content::TransitionEffect> effect, Ref<ComposerWidget> widget);
    const std::shared_ptr<content::TransitionEffect>& TransitionEffect() const { return _transitionEffect; }

    // Text that is no number counts as 0, and a target is kept within the range of the effect's kind.
    void SetTargetX(const std::string& text) { SetTargetAlong(0, text); }
    void SetTargetY(const std::string& text) { SetTargetAlong(1, text); }
    void SetTargetZ(const std::string& text) { SetTargetAlong(2, text); }
    void SetTargetW(const std::string& text) { SetTargetAlong(3, text); }
    // Replaces all four axes in one edit, with the vector passed on as given.
    void SetTarget(Vector4 target) { Write(_transitionEffect->Target, target); }
    void SetDelay(const std::string& text) { WriteNumber(_transitionEffect->Delay, text, NumberKind::Seconds); }
    void SetDuration(const std::string& text) { WriteNumber(_transitionEffect->Duration, text, NumberKind::Seconds); }
    /// The list leaves out `Unset`.
    void SetEasing(int index) { Write(_transitionEffect->Ease, static_cast<TweenEase>(index + 1)); }
    // Index and enum value are the same here, so the list must keep the enum's order. In SetEasing
    // index 0 stands for value 1.
    void SetLoopMode(int index) { Write(_transitionEffect->Looping, static_cast<content::TransitionLoopMode>(index)); }
    void SetLoopCount(const std::string& text);
    // Removes nothing itself: the item and its effect stay until a listener acts on the request.
    void Delete() { RequestDelete.Raise(this); }

private:
    // The field must be a reference into the live effect, not a copy, because Edit is given the
    // place to change.
    template <class T>
    void Write(T& field, T value) {
        // With no widget there is nothing to edit through, so the change is dropped without a
        // message.
        if (_widget) _widget->Edit(field, value);
    }

    // The default bounds span every finite float. The lower one is -FLT_MAX because FLT_MIN is the
    // smallest positive normal number, not the most negative one.
    void WriteNumber(float& field, const std::string& text, NumberKind kind, float min = -FLT_MAX, float max = FLT_MAX);
    // Takes axis 0 to 3, for X, Y, Z and W.
    void SetTargetAlong(int axis, const std::string& text);
    void UpdateTargetInputFields();

    Ref<Label> _titleLabel;
    std::vector<Ref<ui::MaterialTextField>> _targetInputFields;  // By axis; each is shown through its parent.
    Ref<ui::MaterialTextField> _delayInputField, _durationInputField, _loopCountInputField;
    Ref<Dropdown> _easingDropdown, _loopModeDropdown;
    std::shared_ptr<content::TransitionEffect> _transitionEffect;
    Ref<ComposerWidget> _widget;
};

}  // namespace kestu::composer
