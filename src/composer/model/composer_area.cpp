/*
 * Runs one area of the workspace: its pages, its tab and its outline. Initialize places the area
 * and its tab, then builds a page object for each FrameData. ShowFrame swaps pages by entering
 * both in _frameTransitions, which blocks input until each has reported its end. _frames and the
 * data's Frames are changed together, so that the document matches what is on screen.
 */
#include "composer/model/composer_area.h"

#include "ar/widgets/widget_looks.h"
#include "composer/model/dialogs.h"
#include "composer/model/scene_composer_controller.h"
#include "engine/data/description.h"

namespace kestu::composer {
namespace {

constexpr float kTabWidth = 60;
constexpr int kUnrestrictedFrames = 1000;

}  // namespace

void ComposerArea::Describe(Description<ComposerArea>& type) {
    type.Name("ComposerArea");
    type.Field("canvasGroup", &ComposerArea::_canvasGroup);
    type.Field("framesCanvasGroup", &ComposerArea::_framesCanvasGroup);
    type.Field("frameContainer", &ComposerArea::_frameContainer);
    type.Field("label", &ComposerArea::_label);
    type.Field("button", &ComposerArea::_button);
    type.Field("buttonFace", &ComposerArea::_buttonFace);
    type.Field("border", &ComposerArea::_border);
    type.Field("selectedColor", &ComposerArea::_selectedColor);
    type.Field("normalColor", &ComposerArea::_normalColor);
    type.Operation("Select", &ComposerArea::Select);
}

void ComposerArea::Initialize(std::shared_ptr<content::AreaData> data, SceneComposerController& controller) {
    _data = std::move(data);
    _controller = &controller;
    // Must come before the tab is set up, because the tab holder copies this outline.
    ar::Place(GetRect(), *_data);
    // Without a tab container the button stays where it is and _tabHolder stays empty, which the
    // methods below check for.
    if (const auto& tabs = controller.AreaTabContainer()) {
        // Over every area, so that no widget of the area drawn above hides the tab.
        _tabHolder = &SceneObject::Create(Name() + " Tab", tabs.Get()).GetRect();
        _button->Owner().SetParent(&_tabHolder->Owner());
        // Gives the holder the area's outline now, before the button's anchored position is read
        // below.
        LateUpdate();
    }
    // Read before PlaceTab, which overwrites the position and works from this value.
    _secondTab = _button->GetRect().AnchoredPosition();
    PlaceTab(static_cast<int>(controller.Areas().size()));
    _label->SetText(Name());
    SetAsSelected(false);

    // Needs _data and _controller, both set above.
    LoadFrames();
}

// The holder lies under the tab container, not under the area, so it does not follow the area by
// itself. For the same reason its active state and its destruction are passed on by hand below.
void ComposerArea::LateUpdate() {
    if (!_tabHolder) return;
    const RectTransform& area = GetRect();
    _tabHolder->SetPosition(area.Position());
    _tabHolder->SetRotation(area.Rotation());
    _tabHolder->SetLocalScale(area.LocalScale());
    _tabHolder->SetSize(area.Size());
}

void ComposerArea::OnEnable() {
    if (_tabHolder) _tabHolder->Owner().SetActive(true);
}

void ComposerArea::OnDisable() {
    if (_tabHolder) _tabHolder->Owner().SetActive(false);
}

void ComposerArea::OnDestroy() {
    if (_tabHolder) _tabHolder->Owner().Destroy();
}

void ComposerArea::LoadFrames() {
    // Guarantees at least one page, which front() below relies on.
    if (_data->Frames.empty()) _data->Frames.push_back(std::make_shared<content::FrameData>());
    for (const auto& frameData : _data->Frames) LoadFrame(frameData);
    ShowFrame(_frames.front(), true);
}

// Index 1 adds no offset. At zoom 1, index 0 lies 60 to the left of it and index 3 lies 120 to the
// right. At zoom 2 position and scale are halved, which cancels the magnification. The zoom must
// not be zero.
void ComposerArea::PlaceTab(int index) {
    _tabIndex = index;
    RectTransform& tab = _button->GetRect();
    tab.SetAnchoredPosition((_secondTab + Vector2(static_cast<float>(index - 1) * kTabWidth, 0)) / _workspaceZoom);
    tab.SetLocalScale(Vector3(1 / _workspaceZoom));
}

void ComposerArea::SetWorkspaceZoom(float zoom) {
    if (zoom == _workspaceZoom) return;
    _workspaceZoom = zoom;
    PlaceTab(_tabIndex);
}

int ComposerArea::IndexOf(const Ref<ComposerFrame>& frame) const {
    const auto found = std::ranges::find(_frames, frame);
    return found == _frames.end() ? -1 : static_cast<int>(found - _frames.begin());
}

int ComposerArea::MaxFrames() const {
    const auto& config = _controller->Config();
    return config.UseRestrictions() ? config.Restrictions().MaxFrames : kUnrestrictedFrames;
}

// Looks at the widgets of hidden pages too.
bool ComposerArea::AreWidgetsDirty() const {
    return std::ranges::any_of(_frames, [](const Ref<ComposerFrame>& frame) {
        return std::ranges::any_of(frame->Widgets(), &ComposerWidget::IsDirty);
    });
}

Ref<ComposerFrame> ComposerArea::LoadFrame(std::shared_ptr<content::FrameData> frameData) {
    const Ref<ComposerFrame> frame = _controller->GetFrameTemplate().Instantiate(_frameContainer.Get());
    frame->Initialize(std::move(frameData), *_controller);
    frame->RequestSelect.Add(this, [this, frame] { ShowFrame(frame, true); });
    frame->RequestDelete.Add(this, &ComposerArea::FrameDeleteRequestHandler);
    // Both ends lead to the same method; the flag tells it which way the page went.
    frame->TransitionInFinished = {this, [this, frame] { UnregisterFrameTransition(frame, false); }};
    frame->TransitionOutFinished = {this, [this, frame] { UnregisterFrameTransition(frame, true); }};
    _frames.push_back(frame);
    return frame;
}

Ref<ComposerFrame> ComposerArea::CreateFrame(bool showFrame) {
    // The page object and the document share this one FrameData, so edits to the page reach the
    // document directly.
    const auto frame = LoadFrame(_data->Frames.emplace_back(std::make_shared<content::FrameData>()));
    if (showFrame) ShowFrame(frame, true);
    _isDirty = true;
    // Raised after ShowFrame, so listeners hear SelectedFrameChanged for the new page first.
    FrameCreated.Raise(frame);
    return frame;
}

// By value: the caller's handle may be one of _frames, which the erase overwrites.
void ComposerArea::RemoveFrame(Ref<ComposerFrame> composerFrame) {  // NOLINT(performance-unnecessary-value-param)
    // A second request for the same page finds nothing to erase and ends here.
    if (!composerFrame || std::erase(_frames, composerFrame) == 0) return;
    std::erase(_data->Frames, composerFrame->Data());
    _isDirty = true;
    composerFrame->Owner().SetActive(false);  // Its widgets leave the selection now.
    composerFrame->Owner().Destroy();
    // A page removed in mid-transition would otherwise stay in the list and keep the area blocked.
    UnregisterFrameTransition(composerFrame, true);
    FrameRemoved.Raise(composerFrame);
    if (composerFrame != _frameCurrent) return;
    // Cleared so that ShowFrame does not try to hide the removed page.
    _frameCurrent = nullptr;
    ShowFrame(0, true);
}

// The minimum of one page is kept here; RemoveFrame does not check it.
void ComposerArea::FrameDeleteRequestHandler(const Ref<ComposerFrame>& frame) {
    if (_frames.size() < 2) return Tell("Can't Delete Page", "This area needs at least one page.");
    Ask("Delete Page", "Are you sure you want to delete this page?", "Delete",
        {this, [this, frame] { RemoveFrame(frame); }});
}

void ComposerArea::ShowFrame(const Ref<ComposerFrame>& frame, bool animate) {
    // Null and pages of other areas end here too.
    if (IndexOf(frame) < 0) return;
    if (frame == _frameCurrent)
        return LogWarning("Show requested on {} but it's already the current frame.", frame->Name());

    const Ref<ComposerFrame> leaving = std::exchange(_frameCurrent, frame);
    // Both pages are registered before either starts. A page without widgets reports its end from
    // inside Hide or Show, and if it were alone in the list the area would take input again too
    // early.
    if (leaving) RegisterFrameTransition(leaving);
    RegisterFrameTransition(frame);
    if (leaving) leaving->Hide(animate);
    frame->Show(animate);
    SelectedFrameChanged.Raise(frame);
}

void ComposerArea::ShowFrame(int frameIndex, bool animate) {
    Log("Composer {} -> Show Frame:{}", Name(), frameIndex);
    // An index out of range is ignored, such as 0 when no page is left.
    if (frameIndex >= 0 && frameIndex < std::ssize(_frames)) ShowFrame(_frames[frameIndex], animate);
}

void ComposerArea::NextFrame() {
    // With three pages, index 2 gives 3, which wraps to 0. With no current page IndexOf gives -1,
    // so the first is shown.
    const int next = IndexOf(_frameCurrent) + 1;
    ShowFrame(next < std::ssize(_frames) ? next : 0, true);
}

void ComposerArea::RegisterFrameTransition(const Ref<ComposerFrame>& frame) {
    Log("RegisterFrameTransition: {}", frame->Name());
    _frameTransitions.push_back(frame);
    SetInteractable(false);
}

void ComposerArea::UnregisterFrameTransition(const Ref<ComposerFrame>& frame, bool isTransitionOut) {
    // std::erase drops every entry of the page, so one registered twice needs only one report, and
    // a late report finds nothing. While other pages remain, the area stays blocked; the last to
    // finish picks the event.
    if (std::erase(_frameTransitions, frame) == 0 || !_frameTransitions.empty()) return;
    SetInteractable(true);
    (isTransitionOut ? TransitionOutFinished : TransitionInFinished).Raise(this);
}

// The field must belong to _data, because Place reads the outline from there. An equal value
// leaves the dirty flag alone.
void ComposerArea::Reshape(Vector3& field, Vector3 value) {
    if (field == value) return;
    field = ar::Bounded(value);
    _isDirty = true;
    ar::Place(GetRect(), *_data);
}

void ComposerArea::SetAsSelected(bool isSelected) {
    Log("{} -> Set Selected: {}", Name(), TrueOrFalse(isSelected));
    // Dims only the group of the pages; input is governed by _canvasGroup.
    _framesCanvasGroup->SetAlpha(isSelected ? 1 : 0.5f);
    for (const auto& graphic : {_border, _buttonFace}) {
        if (graphic) graphic->SetColor(isSelected ? _selectedColor : _normalColor);
    }
}

void ComposerArea::SetInteractable(bool isInteractable) {
    _canvasGroup->SetInteractable(isInteractable);
    _canvasGroup->SetBlocksInput(isInteractable);
}

void ComposerArea::Show(bool animate) {
    Owner().SetActive(true);
    // With no page nothing would ever report, so the end is announced at once.
    if (!_frameCurrent) return TransitionInFinished.Raise(this);
    RegisterFrameTransition(_frameCurrent);
    _frameCurrent->Show(animate);
}

// Only an area without a page is switched off here. Otherwise it stays active so that the page's
// transition can play.
void ComposerArea::Hide(bool animate) {
    if (!_frameCurrent) {
        TransitionOutFinished.Raise(this);
        return Owner().SetActive(false);
    }
    // Registered before Hide, which may report the end before it returns.
    RegisterFrameTransition(_frameCurrent);
    _frameCurrent->Hide(animate);
}

}  // namespace kestu::composer
