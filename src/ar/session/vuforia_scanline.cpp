/*
 * Asks the scene's recognition handler in each frame whether it is scanning, and moves the line or
 * hides it accordingly.
 */
#include "ar/session/vuforia_scanline.h"

#include "engine/data/description.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"

namespace kestu::ar {

void VuforiaScanline::Describe(Description<VuforiaScanline>& type) {
    type.Name("VuforiaScanline");
    type.Field("scanline", &VuforiaScanline::_scanline);
    type.Field("scanDuration", &VuforiaScanline::_scanDuration);
}

void VuforiaScanline::OnFirstFrame() {
    _cloudRecoEventHandler = World::Current().FindFirst<CloudRecoEventHandler>();
    _cachedEnabledState = IsScanningEnabled();
}

void VuforiaScanline::Update() {
    const bool scanning = IsScanningEnabled();
    if (std::exchange(_cachedEnabledState, scanning) != scanning) {
        _position = 0;
        _direction = 1;
    }
    _scanline->SetEnabled(scanning);
    if (!scanning) return;

    // A share of the parent's height: with a duration of 4, a frame of 0.1 seconds moves it by
    // 0.025.
    _position += Clock::Current().DeltaTime() / _scanDuration * _direction;
    RectTransform& line = _scanline->GetRect();
    line.SetAnchoredPosition({line.AnchoredPosition().x, _position * Owner().Parent()->GetRect().Size().y});
    if (_position > 1) _direction = -1;
    // Zero has to count here: if scanning was already on in the first frame, no change resets the
    // direction from 0, and this line starts the sweep.
    if (_position <= 0) _direction = 1;
}

}  // namespace kestu::ar
