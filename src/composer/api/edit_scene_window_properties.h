#pragma once

#include "content/api/resources.h"
#include "core/managers/app_manager.h"
#include "ui/api/view_properties.h"

namespace kestu::composer {

constexpr const char* kEditSceneWindowId = "EditSceneWindow";

class EditSceneWindowProperties final : public ui::WindowProperties {
public:
    EditSceneWindowProperties() = default;
    explicit EditSceneWindowProperties(std::shared_ptr<content::Scene> scene, bool justCreated = false)
        : Scene(std::move(scene)), JustCreated(justCreated) {}

    /// The composer edits a copy of it.
    std::shared_ptr<content::Scene> Scene;
    /// Its picture was checked before it was opened, so the composer tells what the check found at once.
    bool JustCreated = false;
};

inline void OpenInComposer(std::shared_ptr<content::Scene> scene, bool justCreated = false) {
    core::AppManager::SetView(core::ViewRequest::Open(
        kEditSceneWindowId, std::make_shared<EditSceneWindowProperties>(std::move(scene), justCreated)));
}

}  // namespace kestu::composer
