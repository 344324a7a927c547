/*
 * Turns the screen's safe area from pixels into anchors between 0 and 1, again whenever the area,
 * size or orientation differs from the last one seen. The remembered orientation starts empty, so
 * the first refresh gets past that comparison.
 */
#include "ui/metrics/safe_area.h"

#include "engine/base/log.h"
#include "engine/data/description.h"
#include "engine/scene/rect_transform.h"

namespace kestu::ui {

void SafeArea::Describe(Description<SafeArea>& type) {
    type.Name("SafeArea");
    type.Field("conformX", &SafeArea::_conformX);
    type.Field("conformY", &SafeArea::_conformY);
    type.Field("enableLogging", &SafeArea::_enableLogging);
}

void SafeArea::OnCreate() {
    if (Owner().FindRect()) return Refresh();
    LogError("Cannot apply safe area - no RectTransform found on {}", Name());
    SetEnabled(false);
    Owner().Destroy();
}

void SafeArea::Refresh() {
    const Screen& screen = Screen::Current();
    if (screen.SafeArea() == _lastSafeArea && screen.Size() == _lastScreenSize &&
        screen.Orientation() == _lastOrientation)
        return;
    _lastScreenSize = screen.Size();
    _lastOrientation = screen.Orientation();
    ApplySafeArea(screen.SafeArea());
}

void SafeArea::ApplySafeArea(Rect rect) {
    // Kept as it came, before the axes are adjusted, because `Refresh` compares it with the
    // screen's own value.
    _lastSafeArea = rect;
    const Vector2 screen = Screen::Current().Size();
    const glm::bvec2 conforms(_conformX, _conformY);
    // An axis that does not conform gets the full extent, and so anchors 0 and 1.
    rect = {glm::mix(Vector2(), rect.Min, conforms), glm::mix(screen, rect.Size, conforms)};

    // On a screen of 1000 by 2000, an area from y 100 to 1900 gives anchors 0.05 and 0.95. A
    // screen without size would mean dividing by zero, so the old anchors stay.
    if (screen.x > 0 && screen.y > 0 && std::min({rect.Min.x, rect.Min.y, rect.Max().x, rect.Max().y}) >= 0) {
        GetRect().SetAnchors(rect.Min / screen, rect.Max() / screen);
    }
    if (_enableLogging) {
        Log("New safe area applied to {}: x={}, y={}, w={}, h={} on full extents w={}, h={}", Name(), rect.Min.x,
            rect.Min.y, rect.Width(), rect.Height(), screen.x, screen.y);
    }
}

}  // namespace kestu::ui
