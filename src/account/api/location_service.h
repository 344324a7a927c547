#pragma once

#include <optional>
#include <stop_token>

#include "engine/tasks/task.h"
#include "platform/location.h"

namespace kestu::account {

class ILocationService {
public:
    virtual ~ILocationService() = default;

    virtual bool LocationEnabledByUser() const = 0;
    /// None before the first fix.
    virtual std::optional<platform::LocationFix> GetLastLocation() const = 0;
    /// Keeps the last fix fresh for as long as the device's service runs.
    virtual Task<> StartTracking(float desiredAccuracyInMeters, float updateDistanceInMeters,
                                 std::stop_token token) = 0;
    virtual void StopTracking() = 0;
    /// Takes one fix and stops.
    virtual Task<std::optional<platform::LocationFix>> GetLocationSnapshot(float desiredAccuracyInMeters,
                                                                           float updateDistanceInMeters,
                                                                           std::stop_token token) = 0;
    virtual platform::LocationStatus GetStatus() const = 0;
};

}  // namespace kestu::account
