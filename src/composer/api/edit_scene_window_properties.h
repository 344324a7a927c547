#pragma once

#include "content/api/resources.h"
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

}  // namespace kestu::composer
