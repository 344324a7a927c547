#pragma once

#include <optional>

#include "engine/base/ambient.h"

namespace kestu::platform {

enum class LocationStatus { Stopped, Initializing, Running, Failed };

/// In degrees, metres and seconds.
struct LocationFix {
    float Latitude = 0;
    float Longitude = 0;
    float Altitude = 0;
    float HorizontalAccuracy = 0;
    float VerticalAccuracy = 0;
    double Timestamp = 0;
};

/// The device's way of finding out where it is.
class LocationProvider {
public:
    virtual ~LocationProvider() = default;

    virtual bool IsEnabledByUser() const = 0;
    virtual void Start(float desiredAccuracyInMeters, float updateDistanceInMeters) = 0;
    virtual void Stop() = 0;
    virtual LocationStatus Status() const = 0;
    /// Means something once it has been running.
    virtual LocationFix LastData() const = 0;
};

/// A desktop stays where its user says that it is. Without a place, location is not enabled.
class DeviceLocation final : public LocationProvider, public Ambient<DeviceLocation> {
public:
    explicit DeviceLocation(std::optional<LocationFix> place) : _place(place) {}

    bool IsEnabledByUser() const override { return _place.has_value(); }
    void Start(float desiredAccuracyInMeters, float updateDistanceInMeters) override;
    void Stop() override { _status = LocationStatus::Stopped; }
    LocationStatus Status() const override { return _status; }
    LocationFix LastData() const override { return _place.value_or(LocationFix()); }

private:
    std::optional<LocationFix> _place;
    LocationStatus _status = LocationStatus::Stopped;
};

}  // namespace kestu::platform
