#pragma once

#include "content/api/resources.h"
#include "engine/canvas/label.h"
#include "screens/images/image_field_controller.h"
#include "ui/recycling/recyclable_item.h"
#include "ui/selection/selectable_group.h"

namespace kestu::screens {

// Items for a `RecyclableScrollRect`. No screen uses them.

struct RecycableContentItemProperties {
    std::shared_ptr<content::Content> Content;
    Ref<ui::SelectableGroup> Group;
    bool IsPreselected = false;
};

class RecycableContentItem final : public ui::RecyclableScrollRectItem<RecycableContentItemProperties> {
public:
    static void Describe(Description<RecycableContentItem>& type);

    const std::shared_ptr<content::Content>& Content() const { return Properties().Content; }

private:
    void OnPropertiesSet() override;

    Ref<ui::SelectableElement> _selectableItem;
    Ref<ImageFieldController> _contentThumbnail;
    Ref<SceneObject> _contentIcon;
};

/// An entry of the history or of the likes, whose record names it as `Entry`.
template <class T, auto Entry>
class RecyclableResponseItem : public ui::RecyclableScrollRectItem<T> {
public:
    static void Describe(Description<RecyclableResponseItem>& type);

    void View() const;

private:
    void OnPropertiesSet() override;

    Ref<ImageFieldController> _imageField;
    Ref<Label> _titleLabel, _dateLabel;
};

struct RecyclableHistoryResponseItemProperties {
    std::shared_ptr<content::HistoryEntry> History;
    std::shared_ptr<content::Scene> Scene;
    std::shared_ptr<content::Trigger> Trigger;
};

class RecyclableHistoryResponseItem final
    : public RecyclableResponseItem<RecyclableHistoryResponseItemProperties,
                                    &RecyclableHistoryResponseItemProperties::History> {
public:
    static void Describe(Description<RecyclableHistoryResponseItem>& type);
};

struct RecyclableLikedResponseItemProperties {
    std::shared_ptr<content::HistoryEntry> Like;
    std::shared_ptr<content::Scene> Scene;
    std::shared_ptr<content::Trigger> Trigger;
};

class RecyclableLikedResponseItem final : public RecyclableResponseItem<RecyclableLikedResponseItemProperties,
                                                                        &RecyclableLikedResponseItemProperties::Like> {
public:
    static void Describe(Description<RecyclableLikedResponseItem>& type);
};

struct RecyclableSceneItemProperties {
    std::shared_ptr<content::Scene> Scene;
    std::string TriggerUrl;
};

class RecyclableSceneItem final : public ui::RecyclableScrollRectItem<RecyclableSceneItemProperties> {
public:
    static void Describe(Description<RecyclableSceneItem>& type);

    const std::shared_ptr<content::Scene>& Scene() const { return Properties().Scene; }
    void Edit() const;
    /// Scenes are deleted in the composer.
    void Delete() const {}

private:
    void OnPropertiesSet() override;

    Ref<ImageFieldController> _imageField;
    Ref<Label> _titleLabel, _statusLabel;
};

}  // namespace kestu::screens
