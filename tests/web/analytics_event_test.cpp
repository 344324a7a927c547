/*
 * Checks the JSON written for an analytics event, where a member without a value keeps its key and
 * holds null.
 */
#include "web/analytics/analytics_event.h"

#include <gtest/gtest.h>

#include "support/driver.h"

namespace kestu::test {
namespace {

TEST(AnalyticsEvent, DescribesTheDeviceWithAKeyForEachMember) {
    const Driver app({.Scene = "", .Location = {{.Latitude = 51.5f, .Longitude = -0.25f}}});
    const core::Json event = core::Converter<web::AnalyticsEvent>::WriteJson(web::AnalyticsEvent("Scan"));
    EXPECT_EQ(event.size(), 15);
    EXPECT_EQ(event["deviceId"], platform::Storage::Current().DeviceIdentifier());
    // -0.25 is exact in binary, so float and double compare equal.
    EXPECT_EQ(event["longitude"], -0.25);
    EXPECT_TRUE(event["userId"].is_null());
}

}  // namespace

}  // namespace kestu::test
