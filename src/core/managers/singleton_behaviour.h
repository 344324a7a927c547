#pragma once

#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/scene/world.h"

namespace kestu::core {

/// Base of the managers that there is one of. A subclass that overrides `OnDestroy` or `OnApplicationQuit` calls it
/// too.
template <class T>
class SingletonBehaviour : public Component {
public:
    /// The first active one in the scenes, or else a new one that outlives them. Empty for good once the application
    /// is quitting or any T has been destroyed.
    static Ref<T> Instance() {
        auto& [instance, shuttingDown] = Statics::Get<State>();
        if (shuttingDown) {
            LogWarning("[Singleton] Instance '{}' already destroyed. Returning null.", FullTypeName(typeid(T)));
            return nullptr;
        }
        if (!instance) instance = World::Current().FindFirst<T>();
        if (!instance) {
            SceneObject& object = SceneObject::Create(FullTypeName(typeid(T)) + " (Singleton)");
            object.KeepAcrossScenes();
            instance = &object.AddComponent<T>();
        }
        return instance;
    }

protected:
    void OnApplicationQuit() override { Statics::Get<State>().ShuttingDown = true; }
    void OnDestroy() override { Statics::Get<State>().ShuttingDown = true; }

private:
    friend T;
    SingletonBehaviour() = default;

    struct State {
        Ref<T> Instance;
        bool ShuttingDown = false;
    };
};

}  // namespace kestu::core
