#pragma once

#include <stdexcept>

namespace kestu::inline engine {

/// Base of the engine's parts that any code may reach, such as the clock. The `Engine` owns them; each is the
/// current one of its type for as long as it lives, so that a test can run one engine after another.
template <class T>
class Ambient {
public:
    Ambient& operator=(const Ambient&) = delete;

    static bool Exists() { return _current != nullptr; }

    static T& Current() {
        if (!_current) throw std::logic_error("No engine is running.");
        return static_cast<T&>(*_current);
    }

protected:
    ~Ambient() { _current = nullptr; }

private:
    friend T;
    Ambient() {
        if (_current) throw std::logic_error("An engine is already running.");
        _current = this;
    }
    Ambient(const Ambient&) = delete;

    static inline Ambient* _current = nullptr;
};

}  // namespace kestu::inline engine
