#pragma once

#include "composer/explorer/scene_inspector_explorer.h"
#include "composer/window/composer_panel.h"
#include "engine/controls/slider.h"

namespace kestu::composer {

class SceneInspectorPanelProperties final : public ui::PanelProperties {
public:
    SceneInspectorPanelProperties() = default;
    explicit SceneInspectorPanelProperties(SceneComposerController& controller)
        : Controller(&controller), Scene(controller.Scene()), Trigger(controller.Trigger()) {}

    Ref<SceneComposerController> Controller;
    std::shared_ptr<content::Scene> Scene;
    std::shared_ptr<content::Trigger> Trigger;
};

/// The scene's own settings, its trigger's state and the explorer; without restrictions also its document as JSON.
class SceneInspectorPanel final : public ComposerPanel<SceneInspectorPanelProperties> {
public:
    static void Describe(Description<SceneInspectorPanel>& type);

    SceneComposerController& Controller() const { return *Properties()->Controller; }

    /// A name that is refused, such as an empty one, gives way to the one that the scene keeps.
    void SetSceneName(const std::string& name);
    void SetPublished(bool published) { Controller().SetPublished(published); }
    void RequestSave() { Controller().RequestSave(); }
    void RequestDelete() { Controller().RequestDelete(); }
    void ShowTrackingRatingMessage() { Controller().ShowTrackingRatingPopup(); }
    void RequestJsonImport();
    /// Text that holds no document is refused with a dialog, and changes nothing.
    void ImportJsonData(const std::string& json);

private:
    bool HasSubject() const override;
    void OnPropertiesSet() override;
    void UpdateDataSection();
    void EnablePublishOption(bool enable);

    Ref<InputField> _sceneNameInput, _jsonSceneDataInput;
    Ref<CanvasGroup> _scenePublishCanvasGroup;
    Ref<Toggle> _scenePublishToggle;
    Ref<Slider> _triggerRatingSlider;
    Ref<Label> _triggerStatusLabel;
    Ref<SceneObject> _dataSection;
    Ref<SceneInspectorExplorer> _explorer;
};

}  // namespace kestu::composer
