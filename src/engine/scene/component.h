#pragma once

#include <string>

#include "engine/base/ref.h"

namespace kestu::inline engine {

class RectTransform;
class SceneObject;
class Transform;

template <class T>
class Description;

/// A piece of behaviour on a scene object, which owns it. The constructor only sets defaults: the component has no
/// object yet, and its data fields are filled afterwards. An exception that leaves a life-cycle step is logged.
class Component : public Object {
public:
    static void Describe(Description<Component>& type);

    SceneObject& Owner() const { return *_owner; }
    const std::string& Name() const;
    Transform& GetTransform() const;
    /// Throws std::logic_error if the object has a plain transform.
    RectTransform& GetRect() const;

    /// The component's own switch.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Between `OnEnable` and `OnDisable`: enabled, on an object that is active in the hierarchy.
    bool IsRunning() const { return _running; }

    /// Takes effect at the end of the frame.
    void Destroy();

    void StopAllRoutines() { _routines.StopAll(); }
    /// For `Routine`: stops it when the object is deactivated, or now if it is inactive.
    void AdoptRoutine(const std::shared_ptr<Activity>& routine);

protected:
    /// The first time the object is active in the hierarchy, whether or not the component is enabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first update.
    virtual void OnFirstFrame() {}
    virtual void Update() {}
    /// After all updates, tasks and tweens.
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    /// Only if it was created. Everything that is destroyed along with it can still be used.
    virtual void OnDestroy() {}

    // These reach running components only.
    virtual void OnRectResized() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class RectTransform;
    friend class SceneObject;
    friend class World;

    /// Runs whichever steps bring the component in line with its switches. Safe to call at any time.
    void Reconcile();
    /// Runs the last steps of its life. Returns false if that has been done already.
    bool Retire();

    SceneObject* _owner = nullptr;
    Activities _routines;
    bool _enabled = true;
    bool _created = false;
    bool _running = false;
    bool _hadFirstFrame = false;
    bool _retired = false;
};

}  // namespace kestu::inline engine
