#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"

namespace kestu::inline engine {

template <class Handler>
Handler* AsRunning(Component& component) {
    return component.IsRunning() ? dynamic_cast<Handler*>(&component) : nullptr;
}

/// The nearest object from `object` up that has running handlers, all of which pass the test.
template <class Handler>
SceneObject* NearestHandling(SceneObject* object, auto test) {
    for (; object; object = object->Parent()) {
        if (!object->FindComponent<Handler>()) continue;
        bool any = false, all = true;
        for (Component& component : object->Components()) {
            if (const Handler* handler = AsRunning<Handler>(component)) {
                any = true;
                Guarded([&] { all = all && test(*handler); });
            }
        }
        if (any && all) return object;
    }
    return nullptr;
}

template <class Handler>
SceneObject* NearestHandling(SceneObject* object) {
    return NearestHandling<Handler>(object, [](const Handler&) { return true; });
}

/// Calls the running handlers on an object, which may change the tree at will. What they throw is logged.
template <class Handler>
void Notify(SceneObject* object, auto call) {
    for (std::ptrdiff_t i = 0; object && i < std::ssize(object->Components()); ++i) {
        if (Handler* handler = AsRunning<Handler>(object->Components()[i])) Guarded([&] { call(*handler); });
    }
}

/// The handlers on one object that have heard of the beginning of something, and are owed its end.
template <class Handler>
class Audience {
public:
    /// Null outside `Begin` and `End`, and once it is destroyed.
    SceneObject* Target() const { return _target.Get(); }

    /// Whether there were handlers and none of them runs any more.
    bool HasLeft() const {
        const auto runs = [](const Ref<Handler>& member) {
            return member && dynamic_cast<const Component&>(*member).IsRunning();
        };
        return !_members.empty() && std::ranges::none_of(_members, runs);
    }

    void Begin(SceneObject* target, auto call) {
        _target = target;
        Notify<Handler>(target, [&](Handler& handler) {
            if (_target != target) return;  // An earlier handler has ended it already.
            _members.emplace_back(&handler);
            call(handler);
        });
    }

    void Continue(auto call) {
        Notify<Handler>(Target(), [&](Handler& handler) {
            if (std::ranges::count(_members, &handler, &Ref<Handler>::Get) > 0) call(handler);
        });
    }

    void End(auto call) {
        _target = nullptr;
        for (const Ref<Handler>& member : std::exchange(_members, {})) {
            if (member) Guarded([&] { call(*member); });
        }
    }

private:
    Ref<SceneObject> _target;
    std::vector<Ref<Handler>> _members;
};

}  // namespace kestu::inline engine
