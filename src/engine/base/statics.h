#pragma once

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/base/ambient.h"

namespace kestu::inline engine {

/// What would be static variables, were it not that each run of the engine must start afresh.
class Statics : public Ambient<Statics> {
public:
    /// Latest first, since it may be using earlier ones.
    ~Statics() {
        while (!_slots.empty()) {
            const Slot last = std::move(_slots.back());
            _slots.pop_back();
        }
    }

    /// The running engine's one T, made when it is first asked for.
    template <class T>
    static T& Get() {
        auto& slots = Current()._slots;
        const auto found = std::ranges::find(slots, &typeid(T), &Slot::Type);
        if (found != slots.end()) return *static_cast<T*>(found->Value.get());
        const auto made = std::make_shared<T>();
        slots.push_back({&typeid(T), made});
        return *made;
    }

private:
    struct Slot {
        const std::type_info* Type;
        std::shared_ptr<void> Value;
    };

    std::vector<Slot> _slots;
};

}  // namespace kestu::inline engine
