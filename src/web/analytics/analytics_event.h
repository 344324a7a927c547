/*
 * Defines a plain record of one event and, beside it, the table that pairs its members with their
 * JSON names. The two must be kept in step by hand: a member added to the record has no entry
 * until it gets its own line in the table.
 */
#pragma once

#include "core/json/converters.h"

namespace kestu::web {

/// One event with all that the device knows of it.
struct AnalyticsEvent {
    explicit AnalyticsEvent(std::string name = {});

    std::string Name;
    std::optional<std::string> Description, UserId;
    DateTime DateCreated;
    std::string DeviceId, DeviceType, DeviceModel, VersionNumber;
    std::optional<std::string> State, Suburb, Country, CountryCode, PostCode;
    // A float near 151 moves in steps of 1/65536 of a degree, which is under two metres on the
    // ground.
    float Latitude, Longitude;
};

}  // namespace kestu::web

namespace kestu::core {

// Each JSON name is spelled out, so renaming a C++ member leaves the output's name as it was.
template <>
inline constexpr auto kJsonMembers<web::AnalyticsEvent> = std::tuple{
    Member{"name", &web::AnalyticsEvent::Name},
    Member{"description", &web::AnalyticsEvent::Description},
    Member{"userId", &web::AnalyticsEvent::UserId},
    Member{"dateCreated", &web::AnalyticsEvent::DateCreated}.With<LocalDate>(),
    Member{"deviceId", &web::AnalyticsEvent::DeviceId},
    Member{"deviceType", &web::AnalyticsEvent::DeviceType},
    Member{"deviceModel", &web::AnalyticsEvent::DeviceModel},
    Member{"versionNumber", &web::AnalyticsEvent::VersionNumber},
    Member{"state", &web::AnalyticsEvent::State},
    Member{"suburb", &web::AnalyticsEvent::Suburb},
    Member{"country", &web::AnalyticsEvent::Country},
    Member{"countryCode", &web::AnalyticsEvent::CountryCode},
    Member{"postCode", &web::AnalyticsEvent::PostCode},
    Member{"latitude", &web::AnalyticsEvent::Latitude},
    Member{"longitude", &web::AnalyticsEvent::Longitude},
};

}  // namespace kestu::core
