#pragma once

#include "content/api/resources.h"
#include "core/json/converters.h"

namespace kestu::content {

/// Defined for the records of resources.h, once and out of sight, since the scene document's is a lot to compile.
template <class Resource>
struct ResourceConverter {
    static core::Json WriteJson(const Resource& resource);
    static Resource ReadJson(const core::Json& json);
};

/// For `std::tuple_cat` with the members of a derived record.
inline constexpr std::tuple kEntityMembers{
    core::Member{"id", &EntityBase::Id}.With<core::EmptyAsNull>(),
    core::Member{"userId", &EntityBase::UserId}.With<core::EmptyAsNull>(),
    core::Member{"dateCreated", &EntityBase::DateCreated},
    core::Member{"dateModified", &EntityBase::DateModified},
};

}  // namespace kestu::content

namespace kestu::core {

template <>
struct Converter<content::Scene> : content::ResourceConverter<content::Scene> {};
template <>
struct Converter<content::Trigger> : content::ResourceConverter<content::Trigger> {};
template <>
struct Converter<content::Content> : content::ResourceConverter<content::Content> {};
template <>
struct Converter<content::Campaign> : content::ResourceConverter<content::Campaign> {};
template <>
struct Converter<content::HistoryEntry> : content::ResourceConverter<content::HistoryEntry> {};
template <>
struct Converter<content::SceneAndTrigger> : content::ResourceConverter<content::SceneAndTrigger> {};

}  // namespace kestu::core
