/*
 * Keeps a value with its previous one and announces changes through an optional channel. Loading
 * copies the initial value in. After that only a silent Reset writes the value without going
 * through SetValue, which the integer arithmetic uses too.
 */
#pragma once

#include "core/channels/channel_kinds.h"

namespace kestu::core {

/// An asset that holds a value, starts from an initial one, and raises a channel when it changes.
template <class T, class Channel>
class BaseVariable : public Asset {
public:
    static void Describe(Description<BaseVariable>& type) {
        type.Field("developerDescription", &BaseVariable::_developerDescription);
        type.Field("id", &BaseVariable::Id);
        type.Field("initialValue", &BaseVariable::InitialValue);
        type.Field("onValueChanged", &BaseVariable::OnValueChanged);
        type.Field("triggerChangedOnOnEnable", &BaseVariable::_triggerChangedOnOnEnable);
        // The lambda offers the data a one-argument form, without forceEvent.
        type.Operation("SetValue", [](BaseVariable& variable, const T& value) { variable.SetValue(value); });
        type.Operation("Reset", &BaseVariable::Reset);
    }

    std::string Id;
    T InitialValue{};
    Ref<Channel> OnValueChanged;

    const T& Value() const { return _value; }
    const T& OldValue() const { return _oldValue; }
    bool ValueEquals(const T& other) const { return _value == other; }

    /// Returns whether the value changed.
    bool SetValue(T newValue, bool forceEvent = false) {
        const bool changes = !ValueEquals(newValue);
        // Both values are in place before the raise, so handlers see the new state. Going from 3
        // to 5 leaves OldValue at 3; setting 5 again changes nothing and raises nothing unless
        // forced.
        if (changes) _oldValue = std::exchange(_value, std::move(newValue));
        if ((changes || forceEvent) && OnValueChanged) OnValueChanged->Raise(_value);
        return changes;
    }
    bool SetValue(const BaseVariable& variable) { return SetValue(variable.Value()); }

    void Reset(bool shouldTriggerEvents = false) {
        if (shouldTriggerEvents) {
            SetValue(InitialValue);
        } else {
            // OldValue takes the current value even if that is already the initial one: from 7
            // with an initial 0 it becomes 7, and a second silent Reset makes it 0.
            _oldValue = std::exchange(_value, InitialValue);
        }
    }

private:
    void OnLoad() override {
        _oldValue = _value = InitialValue;
        // The line above made the values equal, so this raises only when the flag forces it.
        SetValue(InitialValue, _triggerChangedOnOnEnable);
    }

    std::string _developerDescription;
    T _value{}, _oldValue{};
    bool _triggerChangedOnOnEnable = false;
};

/// Its arithmetic wraps round, and dividing by 0 gives 0.
class IntVariable final : public BaseVariable<int, IntEventChannel> {
public:
    static void Describe(Description<IntVariable>& type) {
        type.Name("IntVariable").Extends<BaseVariable>();
        type.Operation("Add", &IntVariable::Add);
        type.Operation("Subtract", &IntVariable::Subtract);
        type.Operation("Multiply", &IntVariable::Multiply);
        type.Operation("Divide", &IntVariable::Divide);
    }

    void Add(int value) { SetWrapped(Wide() + value); }
    void Subtract(int value) { SetWrapped(Wide() - value); }
    void Multiply(int value) { SetWrapped(Wide() * value); }
    void Divide(int value) { SetWrapped(value == 0 ? 0 : Wide() / value); }

private:
    // Working in 64 bits keeps sums, products and INT_MIN / -1 from overflowing before SetWrapped
    // cuts the result back to int: 2147483647 plus 1 ends as -2147483648.
    std::int64_t Wide() const { return Value(); }
    void SetWrapped(std::int64_t value) { SetValue(static_cast<int>(value)); }
};

}  // namespace kestu::core
