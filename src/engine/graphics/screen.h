#pragma once

#include "engine/base/ambient.h"
#include "engine/math/rect.h"

namespace kestu::inline engine {

enum class ScreenOrientation { Portrait, LandscapeLeft };

/// What the device says of its screen, in pixels from the bottom left.
struct ScreenMetrics {
    Vector2Int Size;
    /// 160 is one pixel a UI unit; 0 when it is not known.
    float Dpi = 0;
    /// The part that no notch or rounded corner covers.
    Rect SafeArea;
};

/// The screen as it is in this frame.
class Screen : public Ambient<Screen> {
public:
    explicit Screen(const ScreenMetrics& metrics) : _metrics(metrics) {}

    Vector2Int Size() const { return _metrics.Size; }
    float Dpi() const { return _metrics.Dpi; }
    Rect SafeArea() const { return _metrics.SafeArea; }

    ScreenOrientation Orientation() const { return _orientation; }
    /// The device turns before the next frame.
    void SetOrientation(ScreenOrientation orientation) { _orientation = orientation; }

    /// For the device.
    void SetMetrics(const ScreenMetrics& metrics) { _metrics = metrics; }

private:
    ScreenMetrics _metrics;
    ScreenOrientation _orientation = ScreenOrientation::Portrait;
};

}  // namespace kestu::inline engine
