/*
 * Every load or unload is checked against the list of loaded scenes and then followed by a
 * coroutine that keeps the loading flag up until the task is done. The operations registered in
 * `Describe` lead to the same two methods.
 */
#include "core/managers/scene_loader.h"

#include <algorithm>

#include "engine/data/description.h"
#include "engine/data/scene_list.h"

namespace kestu::core {

void SceneLoader::Describe(Description<SceneLoader>& type) {
    type.Name("SceneLoader");
    type.Operation("LoadScene", [](SceneLoader& loader, const SceneReference& scene) { loader.LoadScene(scene); });
    type.Operation("UnloadScene", [](SceneLoader& loader, const SceneReference& scene) { loader.UnloadScene(scene); });
}

void SceneLoader::LoadScene(const SceneReference& scene) {
    if (!IsSceneLoaded(scene.ScenePath)) ProcessOperation(SceneList::Current().Load(scene));
}

void SceneLoader::UnloadScene(const SceneReference& scene) {
    if (IsSceneLoaded(scene.ScenePath)) ProcessOperation(SceneList::Current().Unload(scene));
}

bool SceneLoader::IsSceneLoaded(std::string_view scenePath) {
    return std::ranges::count(SceneList::Current().Paths(), scenePath) > 0;
}

// The task is taken by value so that it lives in the coroutine's own frame, where the waiting
// lambda still finds it after each suspension.
Routine SceneLoader::ProcessOperation(Task<> operation) {
    _isLoading = true;
    co_await WaitUntil([&] { return operation.IsDone(); });
    _isLoading = false;
}

}  // namespace kestu::core
