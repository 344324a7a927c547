#pragma once

#include "content/api/resources.h"
#include "core/managers/app_manager.h"
#include "ui/api/view_properties.h"

namespace kestu::composer {

constexpr const char* kEditSceneWindowId = "EditSceneWindow";

class EditSceneWindowProperties final : public ui::WindowProperties {
public:
    EditSceneWindowProperties() = default;
    explicit EditSceneWindowProperties(std::shared_ptr<content::Scene> scene) : Scene(std::move(scene)) {}

    /// The composer edits a copy of it.
    std::shared_ptr<content::Scene> Scene;
};

inline void OpenInComposer(std::shared_ptr<content::Scene> scene) {
    core::AppManager::SetView(
        core::ViewRequest::Open(kEditSceneWindowId, std::make_shared<EditSceneWindowProperties>(std::move(scene))));
}

}  // namespace kestu::composer
