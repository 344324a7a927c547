/*
 * Shows the composer's scene as a tree of rows: an area's row holds rows for its frames, and a
 * frame's row holds rows for its widgets. Initialize gives a row its model object, builds rows for
 * the children that exist and then listens for later ones. Taps and typed values are handed to the
 * model object, and the rows follow from its events instead of being changed by the tap itself.
 * Initialize must therefore come before anything else that reads the model, though the tap
 * handlers tolerate a missing one.
 */
#include "composer/explorer/explorer_rows.h"

#include <fmt/core.h>

#include "composer/inspector/field_text.h"
#include "composer/window/rows.h"
#include "engine/base/strings.h"
#include "engine/data/description.h"

namespace kestu::composer {
namespace {

/// Nothing if the text is no number, or still the one that was shown.
std::optional<Vector3> Edited(Vector3 value, int axis, const std::string& text) {
    // Compares the text and not the number, because the shown text may be rounded. Leaving a field
    // untouched must not write the rounded number back over the exact one.
    if (!ParseFloat(text) || text == NumberText(value[axis], NumberKind::Length)) return std::nullopt;
    // Only the edited axis changes: with (1, 2, 3), axis 1 and a text read as 5, the result is (1,
    // 5, 3). The axis must be 0 to 2.
    value[axis] = NumberOf(text);
    return value;
}

}  // namespace

void SceneInspectorExplorerWidget::Describe(Description<SceneInspectorExplorerWidget>& type) {
    using Self = SceneInspectorExplorerWidget;
    type.Name("SceneInspectorExplorerWidget");
    type.Field("icon", &Self::_icon);
    type.Field("label", &Self::_label);
    type.Field("inspectButton", &Self::_inspectButton);
    type.Field("visibilityToggle", &Self::_visibilityToggle);
    type.Field("imageIcon", &Self::_imageIcon);
    type.Field("textIcon", &Self::_textIcon);
    type.Field("videoIcon", &Self::_videoIcon);
    type.Field("assetBundleIcon", &Self::_assetBundleIcon);
    type.Operation("Inspect", &Self::Inspect);
    type.Operation("SetVisiblity", &Self::SetVisiblity);
    type.Operation("Delete", &Self::Delete);
}

void SceneInspectorExplorerWidget::Initialize(Ref<ComposerWidget> widget) {
    _widget = std::move(widget);
    const content::WidgetData& data = *_widget->Data();
    switch (data.WidgetType) {
        case content::WidgetType::Image: _icon->SetIcon(_imageIcon); break;
        case content::WidgetType::Video: _icon->SetIcon(_videoIcon); break;
        case content::WidgetType::Text: _icon->SetIcon(_textIcon); break;
        case content::WidgetType::AssetBundle: _icon->SetIcon(_assetBundleIcon); break;
        // Other types keep the icon that the row's template came with.
        default: break;
    }
    const std::string name = data.Name.value_or("");
    // A widget without a name is labelled by its type, so an image reads "Image Widget".
    _label->SetText(name.empty() ? fmt::format("{} Widget", EnumName(data.WidgetType)) : name);
    // Set silently, as this only displays the state and must not come back as a call to
    // SetVisiblity.
    _visibilityToggle->SetIsOnSilently(_widget->IsVisible());
}

void SceneInspectorExplorerWidget::Inspect() {
    if (!_widget) return;
    _widget->Select();
    _widget->Inspect();
}

void SceneInspectorExplorerWidget::SetVisiblity(bool isVisible) {
    if (_widget) _widget->SetEditorVisibility(isVisible);
}

void SceneInspectorExplorerWidget::Delete() {
    // The row is not removed here; AddExplorerWidget has tied it to the frame's WidgetRemoved
    // event.
    if (_widget) _widget->Delete();
}

void ExplorerBranchRow::Describe(Description<ExplorerBranchRow>& type) {
    type.Field("icon", &ExplorerBranchRow::_icon);
    type.Field("label", &ExplorerBranchRow::_label);
    type.Field("selectButton", &ExplorerBranchRow::_selectButton);
    type.Field("selectedGraphic", &ExplorerBranchRow::_selectedGraphic);
    type.Field("selectedColor", &ExplorerBranchRow::_selectedColor);
    type.Field("defaultColor", &ExplorerBranchRow::_defaultColor);
}

void ExplorerBranchRow::ShowAsSelected(bool isSelected) {
    _icon->SetColor(isSelected ? _selectedColor : _defaultColor);
    _selectedGraphic->Owner().SetActive(isSelected);
    // The selected row hides its select button, so it cannot be selected again.
    _selectButton->Owner().SetActive(!isSelected);
}

void SceneInspectorExplorerFrame::Describe(Description<SceneInspectorExplorerFrame>& type) {
    using Self = SceneInspectorExplorerFrame;
    type.Name("SceneInspectorExplorerFrame").Extends<ExplorerBranchRow>();
    type.Field("widgetContainer", &Self::_widgetContainer);
    type.Field("widgetTemplate", &Self::_widgetTemplate);
    type.Operation("Select", &Self::Select);
    type.Operation("Delete", &Self::Delete);
}

void SceneInspectorExplorerFrame::Initialize(Ref<ComposerFrame> frame, Ref<ComposerArea> area) {
    using Self = SceneInspectorExplorerFrame;
    _frame = std::move(frame);
    _area = std::move(area);
    // Existing widgets get their rows before the subscription below, so none is added twice.
    for (const auto& widget : _frame->Widgets()) AddExplorerWidget(widget);
    // Comes after the widget rows are built, because it goes through them to set whether they can
    // be inspected.
    UpdateSelectionStatus();
    _frame->WidgetCreated.Add(this, &Self::AddExplorerWidget);
    _area->SelectedFrameChanged.Add(this, &Self::UpdateSelectionStatus);
    // A removal shifts the numbers of later pages: when page 2 of 3 goes, the old third frame has
    // index 1 and must now read "Page 2".
    _area->FrameRemoved.Add(this, &Self::UpdateSelectionStatus);
}

void SceneInspectorExplorerFrame::AddExplorerWidget(const Ref<ComposerWidget>& widget) {
    const auto row = _widgetTemplate.Instantiate(_widgetContainer.Get());
    row->Initialize(widget);
    // Ties the row to this one widget, so that its removal from the frame takes the row along.
    RemoveRowWith(widget, _frame->WidgetRemoved, *row);
}

void SceneInspectorExplorerFrame::UpdateSelectionStatus() {
    const bool isSelected = _frame == _area->CurrentFrame();
    _label->SetText(fmt::format("Page {}", _area->IndexOf(_frame) + 1));
    // Widgets can be inspected only on the page that is current in its area; the loop below passes
    // the same flag to each widget row.
    ShowAsSelected(isSelected);
    for (const auto& row : _widgetContainer->GetComponentsInChildren<SceneInspectorExplorerWidget>(Among::All))
        row->SetInspectable(isSelected);
}

void SceneInspectorExplorerFrame::Select() {
    if (_frame) _frame->Select();
}

void SceneInspectorExplorerFrame::Delete() {
    if (_frame) _frame->Delete();
}

void SceneInspectorExplorerArea::Describe(Description<SceneInspectorExplorerArea>& type) {
    using Self = SceneInspectorExplorerArea;
    type.Name("SceneInspectorExplorerArea").Extends<ExplorerBranchRow>();
    type.Field("frameContainer", &Self::_frameContainer);
    type.Field("frameTemplate", &Self::_frameTemplate);
    type.Field("addFrameButton", &Self::_addFrameButton);
    type.Field("sizeInputFields", &Self::_sizeInputFields);
    type.Field("positionInputFields", &Self::_positionInputFields);
    type.Operation("Select", &Self::Select);
    type.Operation("AddFrame", &Self::AddFrame);
    type.Operation("Delete", &Self::Delete);
    type.Operation("SetWidth", &Self::SetWidth);
    type.Operation("SetHeight", &Self::SetHeight);
    type.Operation("SetPositionX", &Self::SetPositionX);
    type.Operation("SetPositionY", &Self::SetPositionY);
    type.Operation("SetPositionZ", &Self::SetPositionZ);
}

void SceneInspectorExplorerArea::Initialize(Ref<ComposerArea> area) {
    _area = std::move(area);
    _label->SetText(_area->Name());
    UpdateTransformFields();
    for (const auto& frame : _area->Frames()) AddExplorerFrame(frame);
    _area->FrameCreated.Add(this, &SceneInspectorExplorerArea::AddExplorerFrame);
    // Creation needs no second listener, since AddExplorerFrame refreshes the button itself.
    // Removal does, or the button would stay disabled after a full area lost a frame.
    _area->FrameRemoved.Add(this, &SceneInspectorExplorerArea::UpdateAddFrameButtonInteractivity);
}

void SceneInspectorExplorerArea::UpdateTransformFields() {
    ShowNumbers(_sizeInputFields, _area->Data()->Size, NumberKind::Length);
    ShowNumbers(_positionInputFields, _area->Data()->Position, NumberKind::Length);
}

void SceneInspectorExplorerArea::AddExplorerFrame(const Ref<ComposerFrame>& frame) {
    const auto row = _frameTemplate.Instantiate(_frameContainer.Get());
    row->Initialize(frame, _area);
    // The row goes when the area reports this frame removed, whether that began in the tree or
    // elsewhere.
    RemoveRowWith(frame, _area->FrameRemoved, *row);
    UpdateAddFrameButtonInteractivity();
}

void SceneInspectorExplorerArea::UpdateAddFrameButtonInteractivity() {
    // With a maximum of 5, the button works at 4 frames and is disabled at 5. std::ssize keeps the
    // comparison signed.
    _addFrameButton->SetInteractable(std::ssize(_area->Frames()) < _area->MaxFrames());
}

void SceneInspectorExplorerArea::SetSize(int axis, const std::string& text) {
    if (!_area) return;
    // Text that is no number, or is unchanged, yields no value, and the area is not touched.
    // SetPosition works the same way.
    if (const auto size = Edited(_area->Data()->Size, axis, text)) _area->SetSize(*size);
}

void SceneInspectorExplorerArea::SetPosition(int axis, const std::string& text) {
    if (!_area) return;
    if (const auto position = Edited(_area->Data()->Position, axis, text)) _area->SetPosition(*position);
}

void SceneInspectorExplorerArea::Select() {
    if (_area) _area->Select();
}

void SceneInspectorExplorerArea::AddFrame() {
    // The new frame's row comes from AddExplorerFrame, which listens to FrameCreated, so none is
    // added here.
    if (_area) _area->CreateFrame(true);
}

void SceneInspectorExplorerArea::Delete() {
    if (_area) _area->Delete();
}

}  // namespace kestu::composer
