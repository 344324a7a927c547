#pragma once

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/base/callback.h"

namespace kestu::inline engine {

/// An ordered list of listeners. A raise calls those that were registered when it began, unless their receiver has
/// been destroyed since, so a listener may add, remove or destroy anything, the event included. An exception ends the
/// raise and reaches the raiser.
template <class... Args>
class Event {
public:
    using Listener = Callback<Args...>;

    void Add(Listener listener) {
        Edit([&](List& list) { list.push_back(std::move(listener)); });
    }
    void Add(auto receiver, auto function) { Add(Listener(receiver, std::move(function))); }

    /// Takes out the most recent equal registration, if there is one.
    void Remove(const Listener& listener) {
        Edit([&](List& list) {
            const auto found = std::find(list.rbegin(), list.rend(), listener);
            if (found != list.rend()) list.erase(std::prev(found.base()));
        });
    }
    void Remove(auto receiver, auto method) { Remove(Listener(receiver, method)); }

    void RemoveAll(const Object* receiver) {
        Edit([&](List& list) { std::erase_if(list, [&](const Listener& each) { return each.IsBoundTo(receiver); }); });
    }
    void Clear() { _listeners.reset(); }

    /// By value, because a listener may change whatever the arguments came from.
    void Raise(Args... args) const {  // NOLINT(performance-unnecessary-value-param)
        const auto listeners = _listeners;
        if (!listeners) return;
        for (const Listener& listener : *listeners) listener(args...);
    }

private:
    using List = std::vector<Listener>;

    void Edit(auto edit) {
        if (_listeners.use_count() != 1) _listeners = std::make_shared<List>(_listeners ? *_listeners : List());
        std::erase_if(*_listeners, [](const Listener& each) { return !each; });
        edit(*_listeners);
    }

    std::shared_ptr<List> _listeners;  // Shared with the raises in progress, and copied before an edit then.
};

}  // namespace kestu::inline engine
