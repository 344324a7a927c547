/*
 * Turns the ring each frame and sets how much of it is filled: a swinging arc while Indeterminate,
 * else the progress.
 */
#include "ui/indicators/radial_progress_indicator.h"

#include "engine/base/clock.h"
#include "engine/data/description.h"

namespace kestu::ui {

void RadialProgressIndicator::Describe(Description<RadialProgressIndicator>& type) {
    type.Name("RadialProgressIndicator");
    type.Field("fill", &RadialProgressIndicator::_fill);
    type.Field("indeterminate", &RadialProgressIndicator::Indeterminate);
    type.Field("speed", &RadialProgressIndicator::_speed);
    type.Field("progress", &RadialProgressIndicator::SetProgress);
}

void RadialProgressIndicator::Update() {
    const Clock& clock = Clock::Current();
    GetTransform().SetLocalRotation(GetTransform().LocalRotation() * AngleAxis(-_speed * clock.DeltaTime(), kForward));

    // A triangle wave, from 0 to 1 and back in 2 / 0.75, about 2.7 seconds. At 2 seconds, 1.5 has
    // the remainder -0.5, hence 0.5.
    const auto thereAndBack = static_cast<float>(std::abs(std::remainder(0.75 * clock.Time(Timeline::Unscaled), 2)));
    _fill->SetFillAmount(Indeterminate ? glm::mix(0.2f, 0.8f, glm::smoothstep(0.f, 1.f, thereAndBack)) : _progress);
}

}  // namespace kestu::ui
