/*
 * Holds a user's details and chosen interests, and ties the fields to their JSON keys through two
 * tables. A profile contains a list of ItemEntry, which has a table of its own.
 */
#pragma once

#include "content/api/resources_json.h"

namespace kestu::account {

/// An interest that the user has chosen.
struct ItemEntry {
    ItemEntry() = default;
    // Stamps the choice with the present time, while a default entry keeps the smallest date.
    explicit ItemEntry(std::string entryId) : EntryId(std::move(entryId)), DateStamp(CurrentDateTime()) {}

    std::string EntryId;
    DateTime DateStamp = kSmallestDate;
};

struct UserProfile : content::EntityBase {
    content::NullableText FirstName, LastName, EmailAddress, PhoneNumber, Region;
    std::vector<ItemEntry> Interests;
};

}  // namespace kestu::account

namespace kestu::core {

// The key "id" holds the date stamp; the entry's own id goes under "entryId".
template <>
inline constexpr auto kJsonMembers<account::ItemEntry> = std::tuple{
    Member{"entryId", &account::ItemEntry::EntryId}.With<NullAsEmpty>(),
    Member{"id", &account::ItemEntry::DateStamp}.With<LocalDate>(),
};

// The base's members are joined on, as the first tuple covers only the six declared in UserProfile
// itself.
template <>
inline constexpr auto kJsonMembers<account::UserProfile> = std::tuple_cat(
    std::tuple{
        Member{"firstName", &account::UserProfile::FirstName},
        Member{"lastName", &account::UserProfile::LastName},
        Member{"emailAddress", &account::UserProfile::EmailAddress},
        Member{"phoneNumber", &account::UserProfile::PhoneNumber},
        Member{"region", &account::UserProfile::Region},
        Member{"interests", &account::UserProfile::Interests},
    },
    content::kEntityMembers);

}  // namespace kestu::core
