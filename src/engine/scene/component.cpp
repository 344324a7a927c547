/*
 * Keeps a component's life-cycle steps in order. Reconcile compares the switches with what has
 * already run and calls the steps that are due; SetEnabled and Retire change a switch and then
 * rely on it.
 */
#include "engine/scene/component.h"

#include "engine/base/log.h"
#include "engine/data/description.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"

namespace kestu::inline engine {

void Component::Describe(Description<Component>& type) {
    type.Field("enabled", &Component::SetEnabled);
    type.Operation("SetEnabled", &Component::SetEnabled, Access::Content);
}

const std::string& Component::Name() const {
    return _owner->Name();
}

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}

RectTransform& Component::GetRect() const {
    return _owner->GetRect();
}

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    Reconcile();
}

void Component::Destroy() {
    if (this == &GetTransform()) throw std::logic_error("A transform is destroyed only with its object.");
    World::Current().DestroyLater(*this);
}

void Component::AdoptRoutine(const std::shared_ptr<Activity>& routine) {
    if (_owner->IsActiveInHierarchy() && !_retired) {
        _routines.Add(routine);
    } else {
        // An inactive or retired component would not stop it later, so it is stopped now.
        routine->Stop();
    }
}

void Component::Reconcile() {
    if (!_created && !_retired && _owner->IsActiveInHierarchy()) {
        // Set before the call, so that a nested Reconcile does not create it twice.
        _created = true;
        Guarded([this] { OnCreate(); });
    }

    // Read again, because OnCreate may have deactivated the object.
    const bool alive = _owner->IsActiveInHierarchy() && !_retired;
    if (!alive) StopAllRoutines();
    if (_running == (alive && _enabled)) return;
    _running = !_running;
    Guarded([this] { _running ? OnEnable() : OnDisable(); });
}

bool Component::Retire() {
    if (std::exchange(_retired, true)) return false;
    // With _retired set, this stops the routines and disables a running component, so OnDisable
    // comes before OnDestroy.
    Reconcile();
    if (_created) Guarded([this] { OnDestroy(); });
    return true;
}

}  // namespace kestu::inline engine
