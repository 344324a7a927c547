#pragma once

#include <concepts>
#include <cstddef>
#include <stdexcept>

#include "engine/base/object.h"

namespace kestu::inline engine {

/// A `Ref` was used that is empty or whose target has been destroyed.
class MissingReference : public std::logic_error {
public:
    MissingReference() : logic_error("A reference is empty, or its object has been destroyed.") {}
};

/// A checked weak handle: false once its target is destroyed, and throwing `MissingReference` if used then.
/// T is an `Object`, or an interface that the target implements.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* target) : _target(target) {
        if (target) _lifetime = dynamic_cast<const Object&>(*target).Lifetime();
    }

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : _target(other.Get()), _lifetime(other._lifetime) {}

    /// Null when there is no target any more.
    T* Get() const { return _lifetime.expired() ? nullptr : _target; }
    explicit operator bool() const { return Get() != nullptr; }

    T& operator*() const {
        if (_lifetime.expired()) throw MissingReference();
        return *_target;
    }
    T* operator->() const { return &**this; }

    /// Empty unless the target is a U.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class>
    friend class Ref;

    T* _target = nullptr;
    std::weak_ptr<const void> _lifetime;
};

}  // namespace kestu::inline engine
