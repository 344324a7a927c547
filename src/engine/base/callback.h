#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/base/object.h"

namespace kestu::inline engine {

/// A function bound to its receiver, and never called once that is destroyed. The function is a method of the
/// receiver or a lambda, and may leave out the arguments altogether:
///
///     Callback<bool> changed{this, &Form::SetEnabled};
///     Callback<> retry{this, [this, id] { Load(id); }};
///     Callback<> open{nullptr, [id] { Open(id); }};      // captures nothing that could be destroyed
///
/// Callbacks are equal when one is a copy of the other, or both name the same method of the same receiver.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class Function>
    Callback(std::nullptr_t, Function function) : _binding(Bind(nullptr, std::move(function))) {}

    template <std::derived_from<Object> Receiver, class Function>
    Callback(Receiver* receiver, Function function) {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            _binding = Bind(receiver, std::bind_front(function, receiver), std::bit_cast<MethodId>(function));
        } else {
            _binding = Bind(receiver, std::move(function));
        }
    }

    /// Whether calling it would do anything.
    explicit operator bool() const { return _binding && !(_binding->Receiver && _binding->Lifetime.expired()); }

    void operator()(const Args&... args) const {
        if (!*this) return;
        const auto binding = _binding;  // The function may overwrite the callback that it is called through.
        binding->Function(args...);
    }

    bool IsBoundTo(const Object* receiver) const { return _binding && _binding->Receiver == receiver; }

    bool operator==(const Callback& other) const {
        return _binding == other._binding || (_binding && _binding->Method && other.IsBoundTo(_binding->Receiver) &&
                                              _binding->Method == other._binding->Method);
    }

private:
    using MethodId = std::array<std::byte, sizeof(&Object::Lifetime)>;

    struct Binding {
        const Object* Receiver;
        std::weak_ptr<const void> Lifetime;
        std::optional<MethodId> Method;
        std::function<void(const Args&...)> Function;
    };

    template <class Function>
    static auto Bind(const Object* receiver, Function function, std::optional<MethodId> method = {}) {
        auto call = [function = std::move(function)]([[maybe_unused]] const Args&... args) mutable {
            if constexpr (std::is_invocable_v<Function&, const Args&...>) {
                function(args...);
            } else {
                function();
            }
        };
        return std::make_shared<const Binding>(receiver, receiver ? receiver->Lifetime() : std::weak_ptr<const void>(),
                                               method, std::move(call));
    }

    std::shared_ptr<const Binding> _binding;
};

}  // namespace kestu::inline engine
