/*
 * Shows one page as a numbered row with either an edit button or a selected mark; edit requests go
 * to listeners, while a delete goes straight to the page.
 */
#include "composer/explorer/scene_inspector_frame_section_item.h"

#include <fmt/format.h>

#include "engine/data/description.h"

namespace kestu::composer {

void SceneInspectorFrameSectionItem::Describe(Description<SceneInspectorFrameSectionItem>& type) {
    using Self = SceneInspectorFrameSectionItem;
    type.Name("SceneInspectorFrameSectionItem");
    type.Field("label", &Self::_label);
    type.Field("editButton", &Self::_editButton);
    type.Field("selectedIndicator", &Self::_selectedIndicator);
    type.Operation("Edit", &Self::Edit);
    type.Operation("Delete", &Self::Delete);
}

void SceneInspectorFrameSectionItem::Initialize(Ref<ComposerFrame> frame, bool isSelected) {
    _frame = std::move(frame);
    // Sibling indices count from 0, so the page at index 2 reads "Page 3". The number is taken
    // only here, so a reordering needs another Initialize to show.
    _label->SetText(fmt::format("Page {}", _frame->Owner().SiblingIndex() + 1));
    _editButton->Owner().SetActive(!isSelected);
    _selectedIndicator->SetActive(isSelected);
}

void SceneInspectorFrameSectionItem::Edit() {
    if (_frame) RequestEdit.Raise(_frame);
}

void SceneInspectorFrameSectionItem::Delete() {
    if (_frame) _frame->Delete();
}

}  // namespace kestu::composer
