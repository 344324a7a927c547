#pragma once

#include <string>
#include <vector>

#include "engine/base/ambient.h"
#include "engine/tasks/task.h"

namespace kestu::inline engine {

/// The loaded scenes. A scene is one tree of objects from the data folder, named by its file; scenes only ever load on
/// top of each other. A scene is listed from the moment its load starts until its unload does.
class SceneList : public Object, public Ambient<SceneList> {
public:
    /// In the order of loading.
    std::vector<std::string> Paths() const;

    /// Loads the scene inside this call and makes it the one that new root objects join. Throws if the file is bad.
    void LoadMain(const std::string& path);
    /// Builds the scene in the next frame, unless it has been unloaded by then. Fails if the file is bad.
    Task<> Load(std::string path);
    /// Done once the scene's objects are destroyed.
    Task<> Unload(std::string path);

private:
    struct Listed {
        std::string Path;
        int Ticket;  // Tells a load from an earlier one of the same path.
    };

    int List(const std::string& path);
    void Build(const std::string& path, int ticket);

    std::vector<Listed> _scenes;
    int _lastTicket = 0;
};

}  // namespace kestu::inline engine
