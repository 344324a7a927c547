/*
 * Turns a scene record into live areas that can be edited, and keeps selection, unsaved changes
 * and linked content in step with them. LoadScene clears the previous scene, takes a copy and
 * starts the set-up, at once or later from OnEnable. The set-up waits for the trigger and the
 * content, then builds the areas, announces the scene and selects the first area. Clear replaces
 * the stop source, so code that resumes after a wait checks the token it took beforehand and
 * leaves the newer scene's state alone. Areas share their data objects with the copy's document.
 */
#include "composer/model/scene_composer_controller.h"

#include "composer/api/view_ids.h"
#include "composer/model/dialogs.h"
#include "content/api/resources_json.h"
#include "content/services/services.h"
#include "core/managers/service_manager.h"
#include "engine/data/description.h"
#include "ui/metrics/software_keyboard.h"

namespace kestu::composer {

using core::ServiceManager;

void SceneComposerController::Describe(Description<SceneComposerController>& type) {
    using Self = SceneComposerController;
    type.Name("SceneComposerController");
    type.Field("composerConfig", &Self::_composerConfig);
    type.Field("sceneCanvasGroup", &Self::_sceneCanvasGroup);
    type.Field("sceneContainer", &Self::_sceneContainer);
    type.Field("areaContainer", &Self::_areaContainer);
    type.Field("areaTabContainer", &Self::_areaTabContainer);
    type.Field("triggerImage", &Self::_triggerImage);
    type.Field("selectableWidgetGroup", &Self::_selectableWidgetGroup);
    type.Field("progressIndicator", &Self::_progressIndicator);
    type.Operation("EscapeSelection", &Self::EscapeSelection);
    type.Operation("InspectSelectedWidget", &Self::InspectSelectedWidget);
    type.Operation("CenterWorkspaceOnTarget", &Self::CenterWorkspaceOnTarget);
    type.Operation("KeepTypingInView", &Self::KeepTypingInView);
}

void SceneComposerController::OnCreate() {
    // The resting place that CenterWorkspaceOnTarget returns to, so it has to be read before any
    // tween has moved the container.
    _initialScenePosition = _sceneContainer->LocalPosition();
    _triggerImage->OnImageLoaded.Add(this, &SceneComposerController::OnTriggerImageLoadedHandler);
}

void SceneComposerController::OnEnable() {
    _selectableWidgetGroup->OnSelectionChanged.Add(this, &SceneComposerController::WidgetSelectionChangedHandler);
    // LoadScene leaves this state behind when the controller isn't running. Enabling it again
    // later finds another state, so the set-up doesn't start twice.
    if (_state == State::WaitingToBeEnabled) SetupSceneAsync();
}

void SceneComposerController::OnDisable() {
    _selectableWidgetGroup->OnSelectionChanged.Remove(this, &SceneComposerController::WidgetSelectionChangedHandler);
}

// The round trip through JSON makes a deep copy: areas and their data are new objects, so edits
// don't reach the caller's record.
SceneComposerController::SceneRecord SceneComposerController::CopyOf(const content::Scene& scene) {
    using Converter = core::Converter<content::Scene>;
    return std::make_shared<content::Scene>(Converter::ReadJson(Converter::WriteJson(scene)));
}

// By value: ImportSceneData passes _scene, which Clear empties.
void SceneComposerController::LoadScene(SceneRecord scene,  // NOLINT(performance-unnecessary-value-param)
                                        bool justCreated) {
    // Must come first: it stops the previous scene's session and puts a fresh one in place, from
    // which the set-up below takes its token.
    Clear();
    // Clear doesn't touch this flag, so it is reset here, for a null scene too.
    _isDirty = false;
    _justCreated = justCreated;
    if (!scene) return;
    _scene = CopyOf(*scene);
    // The set-up and CreateArea reach the areas through this pointer without testing it, so a
    // scene without a document gets an empty one.
    if (!_scene->Data) _scene->Data = std::make_shared<content::SceneData>();
    _state = State::WaitingToBeEnabled;
    if (IsRunning()) SetupSceneAsync();
}

void SceneComposerController::ImportSceneData(content::SceneData data) {
    if (!IsIdle()) return;
    // The document is swapped inside the current copy, so the name, the links and the published
    // flag go through the reload with it.
    _scene->Data = std::make_shared<content::SceneData>(std::move(data));
    LoadScene(_scene);
    // Has to follow LoadScene, which resets the flag.
    _isDirty = true;
}

Task<> SceneComposerController::SetupSceneAsync() {
    // Taken before the first wait. Clear replaces _session, so a token fetched after a wait could
    // belong to the next scene and would never show that this one was dropped.
    const std::stop_token session = _session.get_token();
    _state = State::Loading;
    SetProcessing(true);

    // Nothing is built until all has arrived, so a set-up can be abandoned or tried again at any point.
    bool failed = false;
    try {
        co_await LoadTriggerAsync(_scene->TriggerId);
        // LoadContentReferencesAsync takes its token from the current session, so starting it
        // after a Clear would tie this old set-up to whatever scene came next.
        if (session.stop_requested()) co_return;
        co_await LoadContentReferencesAsync();
    } catch (const std::exception& error) {
        LogWarning("Scene Composer -> Failed to load the scene: {}", error.what());
        failed = true;
    }
    // Also covers a failure that was caught after a Clear. Beyond this point the state and the
    // progress indicator would be those of a newer session.
    if (session.stop_requested()) co_return;
    SetProcessing(false);
    _state = failed ? State::Failed : State::Loaded;
    if (failed) {
        _trigger = nullptr;  // The scene inspector opens only with one.
        co_return ReportFailedSetup();
    }

    auto& areas = _scene->Data->Areas;
    // The selection at the end takes the front area, so an empty document gets one first. This
    // doesn't mark the scene as changed.
    if (areas.empty()) areas.push_back(std::make_shared<content::AreaData>());
    for (const auto& areaData : areas) LoadArea(areaData);
    // Not awaited, so the scene is announced and usable while the trigger's status is still being
    // polled.
    WatchTriggerStatusAsync(session);
    SceneLoaded.Raise(_scene);
    SelectArea(_areas.front());
}

Task<> SceneComposerController::LoadTriggerAsync(std::string triggerId) {
    // A scene without a trigger still loads; _trigger then stays null, which RequestSave checks
    // for.
    if (triggerId.empty()) co_return;
    const std::stop_token session = _session.get_token();
    auto trigger = co_await ServiceManager::GetService<content::ITriggerService>()->GetById(std::move(triggerId));
    if (session.stop_requested()) co_return;
    _trigger = std::move(trigger);
    if (_trigger) _triggerImage->LoadTexture(_trigger->Path);
}

Task<> SceneComposerController::LoadContentReferencesAsync() {
    if (!_scene) co_return;
    const std::stop_token session = _session.get_token();
    auto items = co_await ServiceManager::GetService<content::IContentService>()->GetBySceneId(_scene->Id);
    if (!session.stop_requested()) _content = std::move(items);
}

void SceneComposerController::ReportFailedSetup() {
    // The dialog may be answered after the scene was cleared or replaced. Only a state that is
    // still Failed starts the set-up again, on the copy that _scene has kept.
    const auto retry = [this] {
        if (_state == State::Failed) SetupSceneAsync();
    };
    Ask("Error Loading Scene", "Failed to load the scene.", "Retry", {this, retry});
}

void SceneComposerController::Clear() {
    // A stopped source can't be reset, so a new one takes its place and the old one is stopped.
    // Tokens already handed out keep pointing to the old one.
    std::exchange(_session, {}).request_stop();
    // Done while the areas still exist, so listeners let go of the selected widget before
    // ClearAreas destroys it.
    EscapeSelection();
    _state = State::Empty;
    _scene = nullptr;
    _trigger = nullptr;
    _triggerImage->Clear();
    // Height is set to the width, a square, until the next picture's proportions are known.
    _triggerImage->GetRect().SetSize(Vertical, _triggerImage->GetRect().Size().x);
    _content.clear();
    ClearAreas();
    // An abandoned task returns without ending the processing, so the workspace would stay blocked
    // if this weren't done here.
    SetProcessing(false);
    SceneLoaded.Raise(nullptr);
}

void SceneComposerController::ClearAreas() {
    _selectedArea = nullptr;
    // The list is emptied before the objects are destroyed, so code that runs during their
    // destruction finds no dying area in _areas.
    for (const auto& area : std::exchange(_areas, {})) area->Owner().Destroy();
}

void SceneComposerController::SetProcessing(bool isProcessing) {
    if (isProcessing) CloseComposerPanels();
    _isProcessing = isProcessing;
    _progressIndicator->Owner().SetActive(isProcessing);
    UpdateInteractablity();
}

void SceneComposerController::UpdateInteractablity() {
    Log("Updating Interactability: Processing {}", TrueOrFalse(_isProcessing));
    _sceneCanvasGroup->SetInteractable(!_isProcessing);
    _sceneCanvasGroup->SetBlocksInput(!_isProcessing);
}

void SceneComposerController::OnTriggerImageLoadedHandler(const std::shared_ptr<Texture>& texture) {
    RectTransform& rect = _triggerImage->GetRect();
    const Vector2 pixels(texture->Size());
    // Keeps the width and fits the height to the picture: at a width of 300, a texture of 1024 by
    // 512 gives 300 * 512 / 1024 = 150.
    rect.SetSize(Vertical, rect.Size().x * pixels.y / pixels.x);
}

bool SceneComposerController::IsDirty() const {
    return _isDirty || std::ranges::any_of(_areas, &ComposerArea::IsDirty);
}

// Clears the areas and widgets as well as the controller's own flag, because IsDirty stays true
// while any area still reports a change.
void SceneComposerController::MarkAsNotDirty() {
    for (const auto& area : _areas) area->SetDirty(false);
    for (const auto& widget : GetAllComposerWidgets()) widget->SetDirty(false);
    _isDirty = false;
}

void SceneComposerController::SetSceneName(const std::string& sceneName) {
    if (!_scene || sceneName.empty() || sceneName == _scene->Name) return;
    _scene->Name = sceneName;
    _isDirty = true;
}

void SceneComposerController::SetPublished(bool published) {
    // The exchange returns the former value, so publishing a scene that is already published
    // leaves it unchanged and not dirty.
    if (_scene && std::exchange(_scene->Published, published) != published) _isDirty = true;
}

void SceneComposerController::SetSceneSize(Vector2 size) {
    for (const auto& area : _areas) area->SetPosition({size, 0});
}

void SceneComposerController::SelectArea(const Ref<ComposerArea>& composerArea) {
    // Null leaves the current area selected. WidgetSelectionChangedHandler relies on this when a
    // widget is deselected and there is no area to pass on.
    if (!composerArea || composerArea == _selectedArea) return;
    // Assigned before any listener runs, so a nested call for the same area returns at the test
    // above.
    _selectedArea = composerArea;
    composerArea->Owner().SetAsLastSibling();
    for (const auto& area : _areas) area->SetAsSelected(area == composerArea);
    Log("Scene Composer -> Selected Area: {}", composerArea->Name());
    SelectedAreaChanged.Raise(composerArea);
    // The other areas take no input now, so a widget of theirs must not stay selected and inspectable.
    if (const auto widget = GetSelectedWidget(); widget && GetWidgetArea(widget) != composerArea) EscapeSelection();
}

void SceneComposerController::EscapeSelection() {
    CloseComposerPanels();
    // Listeners get null even if nothing was selected, and may get it again when DeselectAll makes
    // the group report a change. They have to put up with the repetition.
    SelectedWidgetChanged.Raise(nullptr);
    _selectableWidgetGroup->DeselectAll();
}

void SceneComposerController::WidgetSelectionChangedHandler() {
    CloseComposerPanels();
    const Ref<ComposerWidget> widget = GetSelectedWidget();
    // The area is switched before the widget is announced, so a listener that asks for the
    // selected area or current page gets those of the new widget's area.
    SelectArea(GetWidgetArea(widget));
    SelectedWidgetChanged.Raise(widget);
}

Ref<ComposerWidget> SceneComposerController::GetSelectedWidget() const {
    const auto element = _selectableWidgetGroup->GetSelectedElement();
    return element ? element->Owner().GetComponent<ComposerWidget>() : nullptr;
}

Ref<ComposerArea> SceneComposerController::GetWidgetArea(const Ref<ComposerWidget>& widget) {
    return widget ? widget->GetArea() : nullptr;
}

void SceneComposerController::InspectSelectedWidget() {
    if (const auto widget = GetSelectedWidget()) widget->Inspect();
}

void SceneComposerController::CloseComposerPanels() {
    for (const char* id : {kSceneInspectorId, kWidgetInspectorId, kWidgetPanelId})
        core::AppManager::SetView(core::ViewRequest::Close(id));
}

void SceneComposerController::CenterWorkspaceOnTarget(const Ref<SceneObject>& target) {
    // A tween still running would go on pulling the container towards the former target.
    _centring.Kill();
    Vector3 end = _initialScenePosition;
    if (target) {
        // In the workspace's own terms, because the target's area need not lie at the origin.
        const float targetY = _sceneContainer->ToLocal(target->GetTransform().Position()).y;
        // The target's offset grows with the workspace's zoom, hence the factor of the scale. With
        // a parent 800 high, a target at -100 and a scale of 2, y becomes 200 + 200 + 21 = 421.
        // The other axes keep their resting values.
        end.y = _sceneContainer->Owner().Parent()->GetRect().Size().y * 0.25f -
                targetY * _sceneContainer->LocalScale().y + 21;
    }
    if (_sceneContainer->LocalPosition() == end) return;
    _centring = Tween::LocalPosition(*_sceneContainer, end, 0.5f).SetEase(TweenEase::InOutCubic).SetSnapping();
}

void SceneComposerController::KeepTypingInView(const Ref<SceneObject>& target) {
    // Null passes whatever the keyboard's height, so the workspace is put back even when the
    // keyboard has already gone.
    if (!target || ui::SoftwareKeyboardArea::GetHeight() > 0) CenterWorkspaceOnTarget(target);
}

Ref<ComposerArea> SceneComposerController::LoadArea(std::shared_ptr<content::AreaData> areaData) {
    const Ref<ComposerArea> area = GetAreaTemplate().Instantiate(_areaContainer.Get());
    // The count is read before the area joins the list, so the first one becomes "Area 1".
    area->Owner().SetName(fmt::format("Area {}", _areas.size() + 1));
    // The area shares this object with the scene's document. Edits need no copying back, and
    // RemoveArea finds the document's entry by the same pointer.
    area->Initialize(std::move(areaData), *this);
    area->RequestSelect.Add(this, &SceneComposerController::SelectArea);
    area->RequestDelete.Add(this, &SceneComposerController::AreaDeleteRequestHandler);
    _areas.push_back(area);
    return area;
}

// With restrictions in use and MaxAreas at 3, two areas leave room and three don't. CreateArea
// checks only the state, not this limit.
bool SceneComposerController::HasRoomForArea() const {
    return _state == State::Loaded &&
           (!Config().UseRestrictions() || std::ssize(_areas) < Config().Restrictions().MaxAreas);
}

Ref<ComposerArea> SceneComposerController::CreateArea() {
    if (_state != State::Loaded) return nullptr;
    // The picture's size as laid out, not its pixels: its height is the one fitted by
    // OnTriggerImageLoadedHandler, or equal to the width while no picture has arrived.
    const Vector3 size(_triggerImage->GetRect().Size(), 0);
    const auto area = LoadArea(_scene->Data->Areas.emplace_back(std::make_shared<content::AreaData>(size)));
    _isDirty = true;
    // Goes out before the selection, so listeners already know the area when SelectedAreaChanged
    // names it.
    AreaCreated.Raise(area);
    SelectArea(area);
    return area;
}

// By value: the caller's handle may be one of _areas, which the erase overwrites.
void SceneComposerController::RemoveArea(Ref<ComposerArea> area) {  // NOLINT(performance-unnecessary-value-param)
    // The erase doubles as the membership test: an area that was already removed, say by an
    // earlier confirmation, ends here and leaves the document alone.
    if (!area || std::erase(_areas, area) == 0) return;
    std::erase(_scene->Data->Areas, area->Data());
    _isDirty = true;
    if (area == _selectedArea) _selectedArea = nullptr;
    // Tabs are placed by index, so those behind the gap have to move up.
    for (int i = 0; i < std::ssize(_areas); ++i) _areas[i]->PlaceTab(i);
    area->Owner().SetActive(false);  // Its widgets leave the selection now.
    area->Owner().Destroy();
    // Raised last, when neither the list, the document nor the selection holds the area any more.
    AreaRemoved.Raise(area);
}

void SceneComposerController::AreaDeleteRequestHandler(const Ref<ComposerArea>& composerArea) {
    // The minimum of one area is kept here; RemoveArea itself would also remove the last one.
    if (_areas.size() < 2) return Tell("Can't Delete Area", "This scene needs at least one area.");
    Ask("Delete Area", "Are you sure you want to delete this area?", "Delete",
        {this, [this, composerArea] { RemoveArea(composerArea); }});
}

Ref<ComposerFrame> SceneComposerController::CreateFrame(bool showFrame, Ref<ComposerArea> area) {
    if (!area) area = _selectedArea;
    return area ? area->CreateFrame(showFrame) : nullptr;
}

void SceneComposerController::RemoveFrame(Ref<ComposerFrame> composerFrame, Ref<ComposerArea> area) {
    if (!area) area = _selectedArea;
    if (area) area->RemoveFrame(std::move(composerFrame));
}

Ref<ComposerWidget> SceneComposerController::CreateWidget(content::WidgetType widgetType, Ref<ComposerFrame> frame) {
    if (!frame) frame = CurrentFrame();
    return frame ? frame->CreateWidget(widgetType) : nullptr;
}

void SceneComposerController::RemoveWidget(Ref<ComposerWidget> widget, Ref<ComposerFrame> frame) {
    if (!frame) frame = CurrentFrame();
    if (frame) frame->RemoveWidget(std::move(widget));
}

void SceneComposerController::ShowFrame(const Ref<ComposerFrame>& frame) {
    if (!_selectedArea) return;
    // The selected widget may be on the page about to be left, so it is let go first.
    EscapeSelection();
    _selectedArea->ShowFrame(frame, true);
}

void SceneComposerController::NextFrame() {
    if (!_selectedArea) return;
    EscapeSelection();
    _selectedArea->NextFrame();
}

// Walks through every page of every area, not just the current ones, so widgets on hidden pages
// count in MarkAsNotDirty and IsContentInWidget too.
std::vector<Ref<ComposerWidget>> SceneComposerController::GetAllComposerWidgets() const {
    std::vector<Ref<ComposerWidget>> widgets;
    for (const auto& area : _areas) {
        for (const auto& frame : area->Frames()) std::ranges::copy(frame->Widgets(), std::back_inserter(widgets));
    }
    return widgets;
}

void SceneComposerController::AddLinkedContent(const std::shared_ptr<content::Content>& content, bool inWidget) {
    if (!_scene) return;
    // Records are compared by pointer but links by id, so a second record of the same item adds no
    // second link.
    if (std::ranges::count(_content, content) == 0) _content.push_back(content);
    UpdateLinkedContent(content->Id, inWidget);
}

void SceneComposerController::UpdateLinkedContent(const std::string& id, bool inWidget) {
    if (!_scene) return;
    const char* flag = TrueOrFalse(inWidget);
    const auto link = std::ranges::find(_scene->ContentIds, id, &content::ContentId::Id);
    if (link == _scene->ContentIds.end()) {
        Log("Adding Linked Content: {}, {}", id, flag);
        _scene->ContentIds.push_back({id, inWidget});
    } else if (std::exchange(link->InWidget, inWidget) != inWidget) {
        Log("Updated Linked Content Id: {}, {}", id, flag);
    }
}

void SceneComposerController::UpdateLinkedContentByPath(const std::string& path, bool inWidget) {
    const auto item = std::ranges::find_if(_content, [&](const auto& each) { return each->Path == path; });
    // An empty path could match an item that has none, so it is refused even if the search found
    // something.
    if (!path.empty() && item != _content.end()) UpdateLinkedContent((*item)->Id, inWidget);
}

void SceneComposerController::RemoveLinkedContent(const std::shared_ptr<content::Content>& content) {
    if (!_scene) return;
    const auto link = std::ranges::find(_scene->ContentIds, content->Id, &content::ContentId::Id);
    if (link != _scene->ContentIds.end()) _scene->ContentIds.erase(link);
    std::erase(_content, content);
}

// Works out each link's flag afresh from the widgets. UpdateLinkedContent can append to the list
// being looped over, which would invalidate the loop, but here each id comes from that list, so it
// is found and only its flag changes.
void SceneComposerController::CheckLinkedContent() {
    if (!_scene) return;
    for (const content::ContentId& link : _scene->ContentIds) {
        const auto item = std::ranges::find_if(_content, [&](const auto& each) { return each->Id == link.Id; });
        // A link whose record isn't in _content counts as not shown, since there is no path to
        // look for.
        UpdateLinkedContent(link.Id, item != _content.end() && IsContentInWidget((*item)->Path));
    }
}

bool SceneComposerController::IsContentInWidget(const std::string& contentPath) const {
    // Widgets without content would match an empty path, so that is ruled out first.
    return !contentPath.empty() &&
           std::ranges::count(GetAllComposerWidgets(), contentPath, &ComposerWidget::ContentPath) > 0;
}

}  // namespace kestu::composer
