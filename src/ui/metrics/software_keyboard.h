#pragma once

#include "ui/metrics/density_independent_pixel_canvas_scaler.h"

namespace kestu::ui {
namespace SoftwareKeyboardArea {

/// The screen pixels that the soft keyboard covers, perhaps with its own input bar. Throws if the platform fails.
int GetHeight(bool includeInput = false);

}  // namespace SoftwareKeyboardArea

/// Keeps its rectangle above the soft keyboard, by raising its lower edge or by moving it whole.
class SoftwareKeyboardSafeArea final : public Component {
public:
    static void Describe(Description<SoftwareKeyboardSafeArea>& type);

    void Refresh();
    /// In units.
    void ApplySafeArea(int offset);
    void OffsetRect(float offset);
    void OffsetAndRepositionRect(float offset);

private:
    void OnCreate() override;
    void LateUpdate() override { Refresh(); }
    void OnDisable() override { ApplySafeArea(0); }

    bool _allowReposition = false;
    bool _restrictPositionToParent = false;
    float _parentMarginTop = 0;
    Ref<DensityIndependentPixelCanvasScaler> _canvasScaler;
    int _previousOffset = 0;
    float _originalHeight = 0;
};

}  // namespace kestu::ui
