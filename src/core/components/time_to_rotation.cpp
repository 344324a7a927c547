/*
 * Turns an object by its rate times the frame's time, and lets a single countdown switch the
 * paused flag later.
 */
#include "core/components/time_to_rotation.h"

#include "engine/base/clock.h"
#include "engine/data/description.h"

namespace kestu::core {

void TimeToRotation::Describe(Description<TimeToRotation>& type) {
    type.Name("TimeToRotation", Access::Content);
    type.Field("isPaused", &TimeToRotation::_isPaused);
    type.Field("rotation", &TimeToRotation::_rotation);
    type.Operation("Pause", &TimeToRotation::Pause, Access::Content);
    type.Operation("Resume", &TimeToRotation::Resume, Access::Content);
    type.Operation("PauseAfter", &TimeToRotation::PauseAfter, Access::Content);
    type.Operation("ResumeAfter", &TimeToRotation::ResumeAfter, Access::Content);
    type.Operation("SetRotation", &TimeToRotation::SetRotation, Access::Content);
    type.Operation("SetXRotation", &TimeToRotation::SetXRotation, Access::Content);
    type.Operation("SetYRotation", &TimeToRotation::SetYRotation, Access::Content);
    type.Operation("SetZRotation", &TimeToRotation::SetZRotation, Access::Content);
}

// The countdown also runs while paused, or ResumeAfter could not end a pause. It is checked after
// the turn, so the new state takes effect in the next update. A time of 0 or less never fires, yet
// still replaces a running timer.
void TimeToRotation::Update() {
    const float seconds = Clock::Current().DeltaTime();
    // Multiplying on the right applies the turn in the object's own axes. At 90 degrees a second,
    // a frame of 0.5 seconds adds 45.
    if (!_isPaused) GetTransform().SetLocalRotation(GetTransform().LocalRotation() * FromEuler(_rotation * seconds));
    if (_timer.Left <= 0) return;
    _timer.Left -= seconds;
    if (_timer.Left <= 0) _isPaused = _timer.Pauses;
}

}  // namespace kestu::core
