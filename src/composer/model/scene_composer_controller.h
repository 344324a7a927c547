#pragma once

#include <stop_token>

#include "composer/model/composer_area.h"
#include "content/api/resources.h"
#include "core/configuration/kestu_composer_configuration.h"
#include "engine/tasks/task.h"
#include "screens/images/image_field_controller.h"
#include "ui/indicators/radial_progress_indicator.h"
#include "ui/selection/selectable_group.h"

namespace kestu::composer {

/// Holds a private copy of the scene being edited, and the areas that show it. Edits go straight into the copy's
/// document. The configuration's limits are for its callers to keep.
class SceneComposerController final : public Component {
public:
    using SceneRecord = std::shared_ptr<content::Scene>;

    static void Describe(Description<SceneComposerController>& type);

    /// With the copy once it is set up, and with null when it is cleared.
    Event<SceneRecord> SceneLoaded;
    /// With what the server now holds, even if the composer has been cleared since.
    Event<SceneRecord> SceneSaved, SceneDeleted;
    Event<Ref<ComposerArea>> AreaCreated, AreaRemoved, SelectedAreaChanged;
    Event<Ref<ComposerWidget>> SelectedWidgetChanged;

    const SceneRecord& Scene() const { return _scene; }
    const std::shared_ptr<content::Trigger>& Trigger() const { return _trigger; }
    const core::KestuComposerConfiguration& Config() const { return *_composerConfig; }
    /// Where the areas' tabs are, over all the areas.
    const Ref<SceneObject>& AreaTabContainer() const { return _areaTabContainer; }
    const std::vector<Ref<ComposerArea>>& Areas() const { return _areas; }
    const Ref<ComposerArea>& SelectedArea() const { return _selectedArea; }
    /// While the server is being waited for. The workspace takes no input then.
    bool IsProcessing() const { return _isProcessing; }

    /// Sets up a copy of the scene, as soon as the controller is enabled. A scene `justCreated` has its picture's
    /// rating reported even if its check has already ended.
    void LoadScene(SceneRecord scene, bool justCreated = false);
    /// Loads the scene again with another document, which is an unsaved change.
    void ImportSceneData(content::SceneData data);
    /// Whatever is still under way for the scene is abandoned.
    void Clear();

    bool IsDirty() const;
    void MarkAsDirty() { _isDirty = true; }
    void MarkAsNotDirty();

    /// An empty name is ignored.
    void SetSceneName(const std::string& sceneName);
    void SetPublished(bool published);
    /// Moves every area to that point.
    void SetSceneSize(Vector2 size);

    // Selection.
    void SelectArea(const Ref<ComposerArea>& composerArea);
    /// Closes the panels and deselects the widget.
    void EscapeSelection();
    Ref<ComposerWidget> GetSelectedWidget() const;
    static Ref<ComposerArea> GetWidgetArea(const Ref<ComposerWidget>& widget);
    void InspectSelectedWidget();
    static void CloseComposerPanels();
    /// Lifts the target into the part of the screen that panels and keyboards leave free. Null puts it back.
    void CenterWorkspaceOnTarget(const Ref<SceneObject>& target);
    /// The same for the text being typed in, but only while a soft keyboard covers part of the screen: otherwise the
    /// workspace stays where the user put it.
    void KeepTypingInView(const Ref<SceneObject>& target);

    // Structure. A null area is the selected one, and a null page its current one; without either nothing happens.
    Ref<ComposerArea> CreateArea();
    /// If it was the selected one, none is afterwards.
    void RemoveArea(Ref<ComposerArea> area);
    Ref<ComposerFrame> CreateFrame(bool showFrame, Ref<ComposerArea> area = {});
    void RemoveFrame(Ref<ComposerFrame> composerFrame, Ref<ComposerArea> area = {});
    Ref<ComposerWidget> CreateWidget(content::WidgetType widgetType, Ref<ComposerFrame> frame = {});
    void RemoveWidget(Ref<ComposerWidget> widget, Ref<ComposerFrame> frame = {});
    void ShowFrame(const Ref<ComposerFrame>& frame);
    void NextFrame();
    bool HasRoomForArea() const;
    Ref<ComposerFrame> CurrentFrame() const { return _selectedArea ? _selectedArea->CurrentFrame() : nullptr; }
    std::vector<Ref<ComposerWidget>> GetAllComposerWidgets() const;

    const Template<ComposerArea>& GetAreaTemplate() const { return Config().GetAreaTemplate(); }
    const Template<ComposerFrame>& GetFrameTemplate() const { return Config().GetFrameTemplate(); }
    Template<ComposerWidget> GetWidgetTemplate(content::WidgetType type) const {
        return Config().GetWidgetTemplate(type);
    }

    // The scene's list of the library items that it uses, and whether a widget shows each.
    void AddLinkedContent(const std::shared_ptr<content::Content>& content, bool inWidget);
    void UpdateLinkedContent(const std::string& id, bool inWidget);
    void UpdateLinkedContentByPath(const std::string& path, bool inWidget);
    void RemoveLinkedContent(const std::shared_ptr<content::Content>& content);
    void CheckLinkedContent();
    bool IsContentInWidget(const std::string& contentPath) const;

    // With the server. While one save or deletion runs, others are ignored.
    /// Offers to publish an unpublished scene.
    void RequestSave();
    void SaveAndPublish();
    Task<> SaveScene();
    void RequestDelete();
    /// Goes on to delete the scene.
    Task<> DeleteTrigger();
    Task<> DeleteScene();
    /// The trigger's rating, or why it has none.
    void ShowTrackingRatingPopup() const;
    static void ShowTrackingRatingPopup(int rating);

private:
    enum class State { Empty, WaitingToBeEnabled, Loading, Failed, Loaded };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    static SceneRecord CopyOf(const content::Scene& scene);
    Task<> SetupSceneAsync();
    Task<> LoadTriggerAsync(std::string triggerId);
    Task<> LoadContentReferencesAsync();
    void ReportFailedSetup();
    Ref<ComposerArea> LoadArea(std::shared_ptr<content::AreaData> areaData);
    void ClearAreas();
    void SetProcessing(bool isProcessing);
    void UpdateInteractablity();
    void AreaDeleteRequestHandler(const Ref<ComposerArea>& composerArea);
    void WidgetSelectionChangedHandler();
    void OnTriggerImageLoadedHandler(const std::shared_ptr<Texture>& texture);

    bool IsIdle() const { return _state == State::Loaded && !_isProcessing; }
    /// Like `IsIdle`, but reminds the user of a set-up that failed.
    bool AcceptsRequest();
    Task<> RemoveScene(SceneRecord scene, std::stop_token session);
    Task<> CheckTriggerStatus(std::stop_token session);
    /// Whatever its status; keeps the one held if that fails.
    Task<> RefreshTrigger(std::stop_token session);
    Task<> WatchTriggerStatusAsync(std::stop_token session);

    Ref<core::KestuComposerConfiguration> _composerConfig;
    Ref<CanvasGroup> _sceneCanvasGroup;
    Ref<RectTransform> _sceneContainer;
    Ref<SceneObject> _areaContainer;
    Ref<SceneObject> _areaTabContainer;  // Over the areas, or none.
    Ref<screens::ImageFieldController> _triggerImage;
    Ref<ui::SelectableGroup> _selectableWidgetGroup;
    Ref<ui::RadialProgressIndicator> _progressIndicator;

    State _state = State::Empty;
    std::stop_source _session;  // Stopped when the copy is dropped.
    SceneRecord _scene;
    std::shared_ptr<content::Trigger> _trigger;
    std::vector<Ref<ComposerArea>> _areas;
    std::vector<std::shared_ptr<content::Content>> _content;
    Ref<ComposerArea> _selectedArea;
    bool _isDirty = false;
    bool _justCreated = false;
    bool _isProcessing = false;
    Vector3 _initialScenePosition;
    Tween _centring;
};

}  // namespace kestu::composer
