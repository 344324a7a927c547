#pragma once

#include "account/api/location_service.h"

namespace kestu::account {

/// Takes one coarse fix when it is made, without holding anything up.
class LocationService final : public Object, public ILocationService {
public:
    explicit LocationService(platform::LocationProvider& device = platform::DeviceLocation::Current());

    bool LocationEnabledByUser() const override { return _device.IsEnabledByUser(); }
    std::optional<platform::LocationFix> GetLastLocation() const override { return _lastLocation; }
    Task<> StartTracking(float desiredAccuracyInMeters, float updateDistanceInMeters, std::stop_token token) override;
    void StopTracking() override;
    Task<std::optional<platform::LocationFix>> GetLocationSnapshot(float desiredAccuracyInMeters,
                                                                   float updateDistanceInMeters,
                                                                   std::stop_token token) override;
    platform::LocationStatus GetStatus() const override { return _device.Status(); }

private:
    bool TryStart(float desiredAccuracyInMeters, float updateDistanceInMeters);
    void TakeFix();

    platform::LocationProvider& _device;
    std::optional<platform::LocationFix> _lastLocation;
};

}  // namespace kestu::account
