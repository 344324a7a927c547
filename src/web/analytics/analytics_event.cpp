/*
 * Fills a new event from the clock, the stored device identifier, the system information and the
 * last location data, all at construction; the optional fields stay empty until somebody sets
 * them.
 */
#include "web/analytics/analytics_event.h"

#include "platform/location.h"
#include "platform/storage.h"
#include "platform/system_info.h"

namespace kestu::web {

AnalyticsEvent::AnalyticsEvent(std::string name)
    : Name(std::move(name)),
      DateCreated(CurrentDateTime()),
      DeviceId(platform::Storage::Current().DeviceIdentifier()),
      DeviceType(platform::DeviceKind()),
      DeviceModel(platform::DeviceModel()),
      VersionNumber(platform::ApplicationVersion()),
      Latitude(platform::DeviceLocation::Current().LastData().Latitude),
      Longitude(platform::DeviceLocation::Current().LastData().Longitude) {}

}  // namespace kestu::web
