#pragma once

#include "engine/data/read_data.h"

namespace kestu::inline engine {
namespace detail {

/// The parameters of a method, or of a lambda that takes the instance first, as values that can be stored.
template <class Function>
struct Signature;

template <class Parameter>
using Stored = std::conditional_t<std::same_as<std::remove_cvref_t<Parameter>, std::string_view>, std::string,
                                  std::remove_cvref_t<Parameter>>;

template <class Result, class Class, class... Parameters>
struct Signature<Result (Class::*)(Parameters...)> {
    using Values = std::tuple<Stored<Parameters>...>;
};

template <class Result, class Class, class... Parameters>
struct Signature<Result (Class::*)(Parameters...) const> : Signature<Result (Class::*)(Parameters...)> {};

template <class Result, class Instance, class... Parameters>
struct Signature<Result (*)(Instance&, Parameters...)> : Signature<Result (Instance::*)(Parameters...)> {};

template <class Lambda>
    requires std::is_class_v<Lambda>
struct Signature<Lambda> : Signature<decltype(+std::declval<Lambda>())> {};

}  // namespace detail

/// The one place where a component, asset or record says what data files and messages may do with it:
///
///     void Slider::Describe(Description<Slider>& type) {
///         type.Name("Slider").Extends<Selectable>();
///         type.Field("handle", &Slider::_handle);
///         type.Field("value", &Slider::SetValueSilently);
///         type.Field("onValueChanged", &Slider::OnValueChanged);
///         type.Operation("SetValue", &Slider::SetValue);
///     }
///
/// Fields are assigned in the order written, once every object of the load exists and before any is created.
template <class T>
class Description {
public:
    explicit Description(TypeInfo& info) : _info(info) {}

    /// `Access::Content` lets bundles from strangers use the type and all its fields.
    Description& Name(std::string name, Access openTo = Access::Application) {
        _info.Name = std::move(name);
        _info.OpenTo = openTo;
        return *this;
    }

    /// Takes over a base class's fields and operations. `Component`'s are taken over without asking.
    template <Described Base>
        requires std::derived_from<T, Base>
    Description& Extends() {
        const TypeInfo& base = TypeOf<Base>();
        _info.Lineage = base.Lineage;
        _info.Operations = base.Operations;
        _info.Fields.clear();
        for (const TypeInfo::Field& field : base.Fields) {
            _info.Fields.push_back({field.Name, [&field](void* instance, const DataValue& value) {
                                        field.Assign(static_cast<Base*>(static_cast<T*>(instance)), value);
                                    }});
        }
        return *this;
    }

    /// `target` is a data member, a setter, or a lambda that takes the instance and the value.
    template <class Target>
    void Field(std::string name, Target target) {
        _info.Fields.push_back({std::move(name), [target](void* instance, const DataValue& value) {
                                    Assign(*static_cast<T*>(instance), target, value);
                                }});
    }

    /// `function` is a method, or a lambda that takes the instance first. Overloads share a name.
    template <class Function>
    void Operation(std::string name, Function function, Access openTo = Access::Application) {
        [&]<class... Values>(std::type_identity<std::tuple<Values...>>) {
            const auto invoke = [function](Object& receiver, [[maybe_unused]] std::span<const std::any> arguments) {
                [&]<std::size_t... I>(std::index_sequence<I...>) {
                    std::invoke(function, static_cast<T&>(receiver), std::any_cast<const Values&>(arguments[I])...);
                }(std::index_sequence_for<Values...>());
            };
            _info.Operations.push_back({std::move(name), openTo, {ParameterOf<Values>()...}, invoke});
        }(std::type_identity<typename detail::Signature<Function>::Values>());
    }

private:
    template <class Target>
    static void Assign(T& instance, const Target& target, const DataValue& value) {
        if constexpr (std::is_member_object_pointer_v<Target>) {
            ReadData(value, instance.*target);
        } else {
            std::invoke(target, instance,
                        Read<std::tuple_element_t<0, typename detail::Signature<Target>::Values>>(value));
        }
    }

    template <class Value>
    static TypeInfo::Parameter ParameterOf() {
        if constexpr (Readable<Value> && std::default_initializable<Value>) {
            return {typeid(Value), [](const DataValue& value) { return std::any(Read<Value>(value)); }};
        } else {
            return {typeid(Value), nullptr};
        }
    }

    TypeInfo& _info;
};

template <Described T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = [] {
        TypeInfo described;
        if constexpr (std::derived_from<T, Object> && std::default_initializable<T>) {
            described.Create = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
        }
        Description<T> type(described);
        if constexpr (std::derived_from<T, Component> && !std::same_as<T, Component>)
            type.template Extends<Component>();
        T::Describe(type);
        described.Lineage.push_back(&typeTag<T>);
        return described;
    }();
    return info;
}

}  // namespace kestu::inline engine
