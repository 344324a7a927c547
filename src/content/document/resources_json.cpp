/*
 * Ties the JSON keys of the web API's records to fields of the C++ types and defines the two
 * functions of ResourceConverter. A kJsonMembers specialization is a tuple that pairs each key
 * with a member pointer, and ResourceConverter hands the work to RecordConverter of the same type.
 * The specializations stand in a source file where other translation units can't see them, so the
 * conversions are instantiated here, after the lists.
 */
#include "content/api/resources_json.h"

#include "content/document/scene_data_json.h"

namespace kestu::core {

using namespace content;

template <>
constexpr auto kJsonMembers<ContentId> = std::tuple{
    Member{"id", &ContentId::Id}.With<EmptyAsNull>(),
    Member{"inWidget", &ContentId::InWidget},
};

// Joins a record's own members and the shared kEntityMembers into one flat tuple, own members
// first, so that the entity fields are listed once and not again for each record.
template <class... Members>
constexpr auto EntityWith(Members... members) {
    return std::tuple_cat(std::tuple{members...}, kEntityMembers);
}

template <>
constexpr auto kJsonMembers<Scene> = EntityWith(  //
    Member{"sceneName", &Scene::Name}.With<NullAsEmpty>(), Member{"published", &Scene::Published},
    Member{"triggerId", &Scene::TriggerId}.With<EmptyAsNull>(), Member{"contentIds", &Scene::ContentIds},
    Member{"data", &Scene::Data});

template <>
constexpr auto kJsonMembers<Trigger> = EntityWith(  //
    Member{"fileName", &Trigger::FileName}.With<EmptyAsNull>(), Member{"s3FilePath", &Trigger::S3FilePath},
    Member{"path", &Trigger::Path}.With<EmptyAsNull>(), Member{"width", &Trigger::Width},
    Member{"vuforiaTargetId", &Trigger::VuforiaTargetId},
    Member{"vuforiaProcessingStatus", &Trigger::VuforiaProcessingStatus},
    Member{"vuforiaTrackingRating", &Trigger::VuforiaTrackingRating},
    Member{"vuforiaMetadata", &Trigger::VuforiaMetadata},
    Member{"heldByTriggerId", &Trigger::HeldByTriggerId}.With<EmptyAsNull>());

template <>
constexpr auto kJsonMembers<Content> = EntityWith(  //
    Member{"contentType", &Content::Type}, Member{"fileName", &Content::FileName}.With<EmptyAsNull>(),
    Member{"s3FilePath", &Content::S3FilePath}, Member{"path", &Content::Path}.With<EmptyAsNull>(),
    Member{"thumbnailPath", &Content::ThumbnailPath}.With<EmptyAsNull>(), Member{"ratio", &Content::Ratio});

template <>
constexpr auto kJsonMembers<Campaign> = EntityWith(  //
    Member{"campaignName", &Campaign::Name}.With<NullAsEmpty>(), Member{"sceneIds", &Campaign::SceneIds});

template <>
constexpr auto kJsonMembers<HistoryEntry> =
    EntityWith(Member{"responseId", &HistoryEntry::ResponseId}.With<EmptyAsNull>());

// Built without EntityWith, so the pair itself has no entity keys; those belong to the two records
// nested in it.
template <>
constexpr auto kJsonMembers<SceneAndTrigger> = std::tuple{
    Member{"scene", &SceneAndTrigger::Scene},
    Member{"trigger", &SceneAndTrigger::trigger},
};

}  // namespace kestu::core

namespace kestu::content {

template <class Resource>
core::Json ResourceConverter<Resource>::WriteJson(const Resource& resource) {
    return core::RecordConverter<Resource>::WriteJson(resource);
}

template <class Resource>
Resource ResourceConverter<Resource>::ReadJson(const core::Json& json) {
    return core::RecordConverter<Resource>::ReadJson(json);
}

// The bodies above are in this source file, so a resource without a line here would compile
// elsewhere and then fail to link. A new resource needs its kJsonMembers list above as well.
template struct ResourceConverter<Scene>;
template struct ResourceConverter<Trigger>;
template struct ResourceConverter<Content>;
template struct ResourceConverter<Campaign>;
template struct ResourceConverter<HistoryEntry>;
template struct ResourceConverter<SceneAndTrigger>;

}  // namespace kestu::content
