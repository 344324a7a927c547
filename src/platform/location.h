#pragma once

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

}  // namespace kestu::platform
