/*
 * Ties a widget's rectangle to its record in the document, in both directions, and previews its
 * transitions. A new widget writes its template's placement into fresh data, while a loaded one is
 * placed from the data; both call Bind first, as the rest relies on the components found there.
 * After that, LateUpdate compares the selected widget's rectangle with the stored placement and
 * saves differences. Previews move the same rectangle, so they deselect the widget before they
 * start and restore it from the data when they end.
 */
#include "composer/widgets/composer_widget.h"

#include "ar/widgets/widget_looks.h"
#include "composer/api/view_ids.h"
#include "composer/inspector/widget_inspector_panel_properties.h"
#include "composer/model/composer_area.h"
#include "content/api/resources.h"
#include "core/managers/app_manager.h"
#include "core/utilities/utilities.h"
#include "engine/data/description.h"
#include "ui/selection/selectable_group.h"

namespace kestu::composer {

void ComposerWidget::Describe(Description<ComposerWidget>& type) {
    type.Name("ComposerWidget");
    type.Field("transformable", &ComposerWidget::_transformable);
    type.Field("canvasGroup", &ComposerWidget::_canvasGroup);
}

void ComposerWidget::Bind(std::shared_ptr<content::WidgetData> data) {
    _data = std::move(data);
    if (!_transformable) _transformable = Owner().GetComponent<ui::Transformable>();
    if (!_canvasGroup) _canvasGroup = Owner().GetComponent<CanvasGroup>();
    _transformable->SetGroup(Owner().GetComponentInParent<ui::SelectableGroup>());
    _transformable->OnLongPress.Add(this, &ComposerWidget::Inspect);
}

void ComposerWidget::Initialize() {
    _isNew = true;
    Bind(std::make_shared<content::WidgetData>());
    UpdateTransformData();
    CreateContent();
    LoadContent();
}

void ComposerWidget::Initialize(std::shared_ptr<content::WidgetData> data) {
    Bind(std::move(data));
    ResetProperties();
    LoadContent();
}

Ref<ComposerArea> ComposerWidget::GetArea() const {
    return Owner().GetComponentInParent<ComposerArea>();
}

void ComposerWidget::EditText(content::NullableText& field, std::string text) {
    // Missing and left empty stays missing, but clearing "abc" stores an empty text.
    if (field || !text.empty()) Edit(field, std::move(text));
}

ComposerWidget::Placement ComposerWidget::CurrentPlacement() const {
    return {GetRect().Size(), GetRect().LocalPosition(), GetRect().LocalRotation()};
}

void ComposerWidget::LateUpdate() {
    // Only a selected widget is watched, which keeps the movement of a preview out of the
    // document.
    if (!_data || !_transformable->IsSelected() || CurrentPlacement() == _stored) return;
    UpdateTransformData();
}

void ComposerWidget::UpdateTransformData() {
    if (!_data) return;
    // Remembered first, so that LateUpdate does not save the same placement again. The call marks
    // the widget as changed even if the values are equal.
    _stored = CurrentPlacement();
    _data->Size = {_stored.Size, 0};
    _data->Position = _stored.Position;
    // Angles come back from the rotation a hair off: 45 as 44.999996.
    _data->Rotation = glm::mod(core::Utilities::Round(ToEuler(_stored.Rotation), 3), 360.f);
    _isDirty = true;
    TransformChanged.Raise();
}

void ComposerWidget::FitToAspectOf(Vector2 size) {
    // A preview may be halfway through a change of size; ending it restores the real width, from
    // which the height is derived.
    FinishTransition();
    // At a width of 300, a size of 1600 by 900 gives a height of 168.75. A width of zero leaves
    // the rectangle alone, avoiding a division by zero.
    if (size.x > 0) GetRect().SetSize(Vertical, GetRect().Size().x * size.y / size.x);
    UpdateTransformData();
}

void ComposerWidget::SetVisiblityMode(content::VisibilityModes mode, bool isVisible) {
    Edit(_data->Visibility, WithFlag(_data->Visibility, mode, isVisible));
}

void ComposerWidget::SetEditorVisibility(bool isVisible) {
    _isVisible = isVisible;
    if (!isVisible) FinishTransition();  // A fade would show it again.
    _canvasGroup->SetAlpha(isVisible ? 1 : 0);
    _canvasGroup->SetInteractable(isVisible);
    _canvasGroup->SetBlocksInput(isVisible);
}

void ComposerWidget::Select() {
    FinishTransition();  // Or a passing state of the preview would be edited, and written back.
    SetEditorVisibility(true);
    _transformable->SetIsSelected(true);
}

void ComposerWidget::Inspect() {
    core::AppManager::SetView(
        core::ViewRequest::Open(kWidgetInspectorId, std::make_shared<WidgetInspectorPanelProperties>(this)));
}

void ComposerWidget::SetContent(const std::shared_ptr<content::Content>& content) {
    const std::string previous = std::exchange(_contentPath, content ? content->Path : "");
    ContentChanged.Raise(content, previous);
}

void ComposerWidget::ResetProperties() {
    // Takes the transition out of the field before killing it, so the field is already empty while
    // the tweens stop.
    std::exchange(_transition, {}).Whole.Kill();
    _canvasGroup->SetAlpha(_isVisible ? 1 : 0);
    ar::Place(GetRect(), *_data);
    // Without this, the placement just restored could look like a change made by the user.
    _stored = CurrentPlacement();
}

void ComposerWidget::DoTransition(bool isShowing) {
    // Silently, because a change of selection closes the explorer that the page may have been chosen in.
    _transformable->Set(false, false);
    ResetProperties();
    _isShowing = isShowing;
    // Shown before the effects run, or they could not be seen. A hiding widget stays active until
    // FinishTransition.
    if (isShowing) Owner().SetActive(true);

    const auto& transitions = _data->Transitions;
    const auto* effects = !transitions ? nullptr : isShowing ? &transitions->In : &transitions->Out;
    // With nothing to animate the finished event is still raised, during this call.
    if (!effects || effects->empty() || !_isVisible) return FinishTransition();

    _transition = ar::BuildTransition(*effects, GetRect(), *_canvasGroup);
    _transition.Whole.OnComplete({this, &ComposerWidget::FinishTransition});
    for (std::size_t i = 0; i < _transition.Loops.size(); ++i)
        _transition.Loops[i].OnLoopComplete({this, [this, i] { OnTweenLoopFinished(i); }});
}

void ComposerWidget::OnTweenLoopFinished(std::size_t loop) {
    // Of two loops with rounds of 1 and 3 seconds, the first empties its slot and the second ends
    // the preview.
    _transition.Loops[loop] = {};
    if (std::ranges::none_of(_transition.Loops, &Tween::IsActive)) FinishTransition();
}

void ComposerWidget::FinishTransition() {
    // Taking the value makes a second call do nothing, and lets a handler of the finished event
    // start another preview.
    const auto isShowing = std::exchange(_isShowing, std::nullopt);
    if (!isShowing) return;
    ResetProperties();
    Owner().SetActive(*isShowing);
    (*isShowing ? TransitionInFinished : TransitionOutFinished)(this);
}

}  // namespace kestu::composer
