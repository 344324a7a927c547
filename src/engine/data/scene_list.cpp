#include "engine/data/scene_list.h"

#include <algorithm>

#include "engine/data/object_loader.h"
#include "engine/data/resources.h"
#include "engine/scene/world.h"
#include "engine/tasks/wait.h"

namespace kestu::inline engine {

std::vector<std::string> SceneList::Paths() const {
    std::vector<std::string> paths(_scenes.size());
    std::ranges::transform(_scenes, paths.begin(), &Listed::Path);
    return paths;
}

void SceneList::LoadMain(const std::string& path) {
    World::Current().SetMainScene(path);
    Build(path, List(path));
}

Task<> SceneList::Load(std::string path) {
    const int ticket = List(path);
    co_await NextFrame();
    if (std::ranges::count(_scenes, ticket, &Listed::Ticket) > 0) Build(path, ticket);
}

Task<> SceneList::Unload(std::string path) {
    std::erase_if(_scenes, [&](const Listed& scene) { return scene.Path == path; });
    const auto doomed = World::Current().DestroyScene(path);
    co_await WaitUntil([&] { return std::ranges::none_of(doomed, &Ref<SceneObject>::Get); });
}

int SceneList::List(const std::string& path) {
    return _scenes.emplace_back(path, ++_lastTicket).Ticket;
}

void SceneList::Build(const std::string& path, int ticket) {
    try {
        DataFolder& files = DataFolder::Current();
        const LoadedObjects loaded = LoadObjects(files, files.Document(path), nullptr);
        World::MoveToScene(loaded.Root, path);
        loaded.Root.SetActive(loaded.Active);
    } catch (...) {
        std::erase_if(_scenes, [&](const Listed& scene) { return scene.Ticket == ticket; });
        throw;
    }
}

}  // namespace kestu::inline engine
