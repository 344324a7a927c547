#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace kestu::inline engine {

/// Work in progress that must not outlive its owner.
class Activity {
public:
    virtual ~Activity() = default;
    virtual void Stop() = 0;
};

/// Remembers activities without keeping them alive.
class Activities {
public:
    void Add(std::weak_ptr<Activity> activity);
    void StopAll();

private:
    std::vector<std::weak_ptr<Activity>> _activities;
};

/// Whatever can be held by a `Ref`, receive a `Callback` or own a `Task`.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { Expire(); }

    /// Expires when the object is destroyed.
    std::weak_ptr<const void> Lifetime() const { return _lifetime; }
    /// The activity is stopped when the object is destroyed.
    void Adopt(std::weak_ptr<Activity> activity) const { _activities.Add(std::move(activity)); }

protected:
    /// Stops the object's activities and turns its references false. Calling it ahead of the destructors lets the
    /// locals of an unfinished task unwind while the whole object is still there.
    void Expire();

private:
    std::shared_ptr<const void> _lifetime = std::make_shared<char>();
    mutable Activities _activities;
};

/// The name of a type as it is written in C++, namespaces included.
std::string FullTypeName(const std::type_info& type);

}  // namespace kestu::inline engine
