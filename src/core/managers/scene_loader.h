#pragma once

#include "core/managers/scene_reference.h"
#include "core/managers/singleton_behaviour.h"
#include "engine/scene/routine.h"

namespace kestu::core {

/// Loads scenes on top of the running one, and unloads them.
class SceneLoader final : public SingletonBehaviour<SceneLoader> {
public:
    static void Describe(Description<SceneLoader>& type);

    /// Each does nothing if the scene is in that state already.
    void LoadScene(const SceneReference& scene);
    void UnloadScene(const SceneReference& scene);
    /// A scene cannot be found by its bare name, so these do nothing.
    void LoadScene(std::string_view /*sceneName*/) {}
    void UnloadScene(std::string_view /*sceneName*/) {}

    static bool IsSceneLoaded(std::string_view scenePath);
    /// Overlapping operations share the flag: the first to finish clears it.
    bool IsLoading() const { return _isLoading; }

private:
    Routine ProcessOperation(Task<> operation);

    bool _isLoading = false;
};

}  // namespace kestu::core
