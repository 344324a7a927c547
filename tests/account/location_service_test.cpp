/*
 * Checks when the location service has a place to give, first through the application with a fixed
 * location, then with a device whose status and latitude the test sets by hand. The service looks
 * at the device as the driver lets time pass, so each wait decides what it has seen.
 */
#include "account/location/location_service.h"

#include <gtest/gtest.h>

#include "core/managers/service_manager.h"
#include "support/driver.h"

namespace kestu::test {
namespace {

using platform::LocationStatus;

struct SlowDevice final : platform::LocationProvider {
    bool IsEnabledByUser() const override { return true; }
    void Start(float, float) override { Now = LocationStatus::Initializing; }
    void Stop() override { Now = LocationStatus::Stopped; }
    LocationStatus Status() const override { return Now; }
    platform::LocationFix LastData() const override { return {.Latitude = Latitude}; }

    LocationStatus Now = LocationStatus::Stopped;
    float Latitude = 1;
};

TEST(LocationService, KnowsThePlaceThatItWasStartedWithOrNone) {
    const auto last = [] { return core::ServiceManager::GetService<account::ILocationService>()->GetLastLocation(); };
    {
        // The block ends this application before the next one starts.
        const Driver app({.PastLogin = false});
        EXPECT_FALSE(last());
    }
    const Driver app({.Location = {{.Latitude = 51.5f, .Longitude = -0.125f}}, .PastLogin = false});
    ASSERT_TRUE(last());
    EXPECT_EQ(last()->Longitude, -0.125f);
}

TEST(LocationService, GivesADeviceFourSecondsToFindItself) {
    Driver app({.Scene = ""});
    // Running after 3.5 seconds is in time, after 4.5 it is too late, and a failure gives no place
    // at any time. Having found one, the service stops the device; otherwise the status stays as
    // the test set it.
    for (const auto& [seconds, status, found] : {std::tuple{3.5f, LocationStatus::Running, true},
                                                 {4.5f, LocationStatus::Running, false},
                                                 {0.5f, LocationStatus::Failed, false}}) {
        SlowDevice device;
        const account::LocationService service(device);
        app.Wait(seconds);
        EXPECT_FALSE(service.GetLastLocation());
        device.Now = status;
        app.Wait(2);
        EXPECT_EQ(service.GetLastLocation().has_value(), found) << seconds;
        EXPECT_EQ(device.Now, found ? LocationStatus::Stopped : status);
    }
}

TEST(LocationService, TracksUntilItIsCancelled) {
    Driver app({.Scene = ""});
    SlowDevice device;
    account::LocationService service(device);
    // Outlasts the four seconds of the first search, so that what follows comes from the tracking.
    app.Wait(6);
    std::stop_source stop;
    const auto tracking = service.StartTracking(10, 10, stop.get_token());
    device.Now = LocationStatus::Running;
    app.Wait(1);
    device.Latitude = 2;
    // The device has moved, but the place read before still stands until the next reading, which
    // has come ten seconds later.
    EXPECT_EQ(service.GetLastLocation().value().Latitude, 1);
    app.Wait(10);
    EXPECT_EQ(service.GetLastLocation().value().Latitude, 2);
    stop.request_stop();
    app.Await(tracking);
    EXPECT_EQ(device.Now, LocationStatus::Stopped);
}

}  // namespace

}  // namespace kestu::test
