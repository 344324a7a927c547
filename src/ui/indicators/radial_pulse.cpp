/*
 * Drives the size and alpha of the pulse from one number, _time, which goes from 0 to 1 in about
 * 1.33 seconds.
 */
#include "ui/indicators/radial_pulse.h"

#include "engine/base/clock.h"
#include "engine/data/description.h"

namespace kestu::ui {

void RadialPulse::Describe(Description<RadialPulse>& type) {
    type.Name("RadialPulse");
    type.Field("image", &RadialPulse::_image);
    type.Field("canvasGroup", &RadialPulse::_canvasGroup);
    type.Field("minSize", &RadialPulse::_minSize);
    type.Field("maxSize", &RadialPulse::_maxSize);
}

void RadialPulse::Update() {
    constexpr float kPulsesPerSecond = 0.75f;
    // Tested before use, so that the last frame's overshoot never gives a negative alpha.
    if (_time > 1) _time = 0;
    _canvasGroup->SetAlpha(1 - _time);
    _image->GetRect().SetSizeDelta(glm::mix(_minSize, _maxSize, _time));
    _time += Clock::Current().DeltaTime() * kPulsesPerSecond;
}

}  // namespace kestu::ui
