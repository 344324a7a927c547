#include "account/location/location_service.h"

#include "engine/base/log.h"
#include "engine/tasks/wait.h"

namespace kestu::account {

using platform::LocationStatus;

LocationService::LocationService(platform::LocationProvider& device) : _device(device) {
    GetLocationSnapshot(500, 500, {});
}

Task<std::optional<platform::LocationFix>> LocationService::GetLocationSnapshot(float desiredAccuracyInMeters,
                                                                                float updateDistanceInMeters,
                                                                                std::stop_token /*token*/) {
    if (!TryStart(desiredAccuracyInMeters, updateDistanceInMeters)) co_return std::nullopt;

    int waitsLeft = 5;
    for (; waitsLeft > 0 && GetStatus() == LocationStatus::Initializing; --waitsLeft) co_await Delay(1);
    if (waitsLeft == 0) {
        LogWarning("Location Service - Initialization Timed Out.");
        co_return std::nullopt;
    }
    if (GetStatus() == LocationStatus::Failed) {
        LogWarning("Location Service - Unable to determine device location");
        co_return std::nullopt;
    }

    TakeFix();
    StopTracking();
    co_return _lastLocation;
}

Task<> LocationService::StartTracking(float desiredAccuracyInMeters, float updateDistanceInMeters,
                                      std::stop_token token) {
    if (!TryStart(desiredAccuracyInMeters, updateDistanceInMeters)) co_return;

    co_await WaitUntil([this] { return GetStatus() != LocationStatus::Initializing; }, token);
    if (GetStatus() == LocationStatus::Failed) {
        LogError("Unable to determine device location");
        co_return;
    }

    while (GetStatus() == LocationStatus::Running && !token.stop_requested()) {
        TakeFix();
        co_await Delay(10);
    }
    StopTracking();
}

void LocationService::StopTracking() {
    Log("Location Service - Stopping.");
    _device.Stop();
}

bool LocationService::TryStart(float desiredAccuracyInMeters, float updateDistanceInMeters) {
    if (!LocationEnabledByUser()) {
        Log("Location Service - Service not enabled by user.");
        return false;
    }
    Log("Location Service - Starting");
    _device.Start(desiredAccuracyInMeters, updateDistanceInMeters);
    return true;
}

void LocationService::TakeFix() {
    _lastLocation = _device.LastData();
    Log("Location Service - Lat: {0}, Lat: {1}", _lastLocation->Latitude, _lastLocation->Longitude);
}

}  // namespace kestu::account
