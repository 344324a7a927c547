/*
 * Ties work in progress to its owner's life through weak pointers, and makes type names readable.
 */
#include "engine/base/object.h"

#include <cstdlib>
#include <utility>

#include <cxxabi.h>

namespace kestu::inline engine {

void Activities::Add(std::weak_ptr<Activity> activity) {
    if (_activities.size() == _activities.capacity()) {
        // Expired entries are cleared only when the vector is full, just before it would grow.
        std::erase_if(_activities, [](const auto& earlier) { return earlier.expired(); });
    }
    _activities.push_back(std::move(activity));
}

void Activities::StopAll() {
    // Stopping runs destructors, which may start more.
    while (!_activities.empty()) {
        // The list is emptied first, so activities added meanwhile land in a fresh one for the
        // next round.
        for (const auto& weak : std::exchange(_activities, {})) {
            if (const auto activity = weak.lock()) activity->Stop();
        }
    }
}

void Object::Expire() {
    // Stopping comes first, while references to the object still hold.
    _activities.StopAll();
    _lifetime.reset();
}

std::string FullTypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    return name ? name.get() : type.name();
}

}  // namespace kestu::inline engine
