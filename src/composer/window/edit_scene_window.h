#pragma once

#include "composer/api/edit_scene_window_properties.h"
#include "composer/model/scene_composer_controller.h"
#include "ui/views/view_behaviour.h"

namespace kestu::composer {

/// Hands its scene to the composer, and does not give way while that has unsaved changes.
class EditSceneWindow final : public ui::WindowBehaviour<EditSceneWindowProperties> {
public:
    static void Describe(Description<EditSceneWindow>& type);

    const std::shared_ptr<content::Scene>& Scene() const { return Properties()->Scene; }

    /// Being asked while there are unsaved changes makes it ask the user about them.
    bool IsLocked() override;
    void Save();
    void Delete();
    void ViewSceneDetails();

private:
    void OnCreate() override;
    void Update() override;
    void OnPropertiesSet() override;
    void OnShowRequested() override;
    void OnHideRequested() override;
    void OnCloseRequested() override;

    void PromptUnsavedChanges();
    void ConfirmDiscard() { CloseRequest.Raise(this); }
    void ReplaceInRecords(const content::Scene& scene, const std::shared_ptr<content::Scene>& replacement);

    Ref<SceneComposerController> _sceneComposer;
    Ref<Label> _titleLabel;
    /// Those that the history may yet bring the window back with.
    std::vector<std::weak_ptr<EditSceneWindowProperties>> _records;
};

}  // namespace kestu::composer
