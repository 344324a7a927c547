/*
 * Answers at once from a place set beforehand, stamped with the clock's time in seconds since its
 * epoch, or reports failure if there is none.
 */
#include "platform/location.h"

#include "engine/base/clock.h"

namespace kestu::platform {

void DeviceLocation::Start(float /*desiredAccuracyInMeters*/, float /*updateDistanceInMeters*/) {
    _status = _place ? LocationStatus::Running : LocationStatus::Failed;
    if (_place) _place->Timestamp = std::chrono::duration<double>(Clock::Current().Now().time_since_epoch()).count();
}

}  // namespace kestu::platform
