#include "screens/lists/recyclable_items.h"

#include <fmt/core.h>

#include "ar/api/ar_window_properties.h"
#include "composer/api/edit_scene_window_properties.h"
#include "core/utilities/utilities.h"
#include "engine/data/description.h"
#include "screens/media/content_cell.h"

namespace kestu::screens {

using core::Utilities::GetPrettyDate;

void RecycableContentItem::Describe(Description<RecycableContentItem>& type) {
    type.Name("RecycableContentItem");
    type.Field("selectableItem", &RecycableContentItem::_selectableItem);
    type.Field("contentThumbnail", &RecycableContentItem::_contentThumbnail);
    type.Field("contentIcon", &RecycableContentItem::_contentIcon);
}

void RecycableContentItem::OnPropertiesSet() {
    _selectableItem->SetIsSelected(Properties().IsPreselected);
    _selectableItem->SetGroup(Properties().Group);
    if (Content()) ShowThumbnail(*Content(), *_contentThumbnail, *_contentIcon);
}

template <class T, auto Entry>
void RecyclableResponseItem<T, Entry>::Describe(Description<RecyclableResponseItem>& type) {
    type.Field("imageField", &RecyclableResponseItem::_imageField);
    type.Field("titleLabel", &RecyclableResponseItem::_titleLabel);
    type.Field("dateLabel", &RecyclableResponseItem::_dateLabel);
    type.Operation("View", &RecyclableResponseItem::View);
}

template <class T, auto Entry>
void RecyclableResponseItem<T, Entry>::OnPropertiesSet() {
    // What the record lacks is blanked: the item has shown another record before.
    const T& record = this->Properties();
    _titleLabel->SetText(record.Scene ? record.Scene->Name : "");
    _imageField->LoadTexture(record.Trigger ? record.Trigger->Path : "");
    _dateLabel->SetText(record.*Entry ? GetPrettyDate((record.*Entry)->DateModified).value_or("") : "");
}

template <class T, auto Entry>
void RecyclableResponseItem<T, Entry>::View() const {
    if (const auto& trigger = this->Properties().Trigger) ar::OpenInAR(trigger->Id);
}

template class RecyclableResponseItem<RecyclableHistoryResponseItemProperties,
                                      &RecyclableHistoryResponseItemProperties::History>;
template class RecyclableResponseItem<RecyclableLikedResponseItemProperties,
                                      &RecyclableLikedResponseItemProperties::Like>;

void RecyclableHistoryResponseItem::Describe(Description<RecyclableHistoryResponseItem>& type) {
    type.Name("RecyclableHistoryResponseItem").Extends<RecyclableResponseItem>();
}

void RecyclableLikedResponseItem::Describe(Description<RecyclableLikedResponseItem>& type) {
    type.Name("RecyclableLikedResponseItem").Extends<RecyclableResponseItem>();
}

void RecyclableSceneItem::Describe(Description<RecyclableSceneItem>& type) {
    type.Name("RecyclableSceneItem");
    type.Field("imageField", &RecyclableSceneItem::_imageField);
    type.Field("titleLabel", &RecyclableSceneItem::_titleLabel);
    type.Field("statusLabel", &RecyclableSceneItem::_statusLabel);
    type.Operation("Edit", &RecyclableSceneItem::Edit);
    type.Operation("Delete", &RecyclableSceneItem::Delete);
}

void RecyclableSceneItem::OnPropertiesSet() {
    if (!Scene()) return;
    _titleLabel->SetText(Scene()->Name);
    _statusLabel->SetText(fmt::format("{} | Modified {}", Scene()->Published ? "Published" : "Not Published",
                                      GetPrettyDate(Scene()->DateModified).value_or("")));
    _imageField->LoadTexture(Properties().TriggerUrl);
}

void RecyclableSceneItem::Edit() const {
    if (Scene()) composer::OpenInComposer(Scene());
}

}  // namespace kestu::screens
