#include "ui/metrics/density_independent_pixel_canvas_scaler.h"

#include "engine/data/description.h"
#include "engine/graphics/screen.h"

namespace kestu::ui {

void DensityIndependentPixelCanvasScaler::Describe(Description<DensityIndependentPixelCanvasScaler>& type) {
    using Self = DensityIndependentPixelCanvasScaler;
    type.Name("DensityIndependentPixelCanvasScaler");
    type.Field("referencePixelsPerUnit", &Self::ReferencePixelsPerUnit);
    type.Field("fallbackScreenDPI", &Self::FallbackScreenDPI);
    type.Field("defaultSpriteDPI", &Self::DefaultSpriteDPI);
    type.Field("dynamicPixelsPerUnit", &Self::DynamicPixelsPerUnit);
}

void DensityIndependentPixelCanvasScaler::OnEnable() {
    _canvas = Owner().GetComponent<Canvas>();
    Handle();
}

void DensityIndependentPixelCanvasScaler::Handle() {
    constexpr float kUnitsPerInch = 160;
    if (!_canvas || !_canvas->IsRoot()) return;
    if (_canvas->Mode() == RenderMode::World) return Apply(DynamicPixelsPerUnit, ReferencePixelsPerUnit);

    const float dpi = Screen::Current().Dpi();
    Apply((dpi > 0 ? dpi : FallbackScreenDPI) / kUnitsPerInch,
          ReferencePixelsPerUnit * kUnitsPerInch / DefaultSpriteDPI);
}

void DensityIndependentPixelCanvasScaler::Apply(float scaleFactor, float referencePixelsPerUnit) {
    if (!_canvas) return;
    if (std::exchange(_scaleFactor, scaleFactor) != scaleFactor) _canvas->SetScaleFactor(scaleFactor);
    _canvas->ReferencePixelsPerUnit = referencePixelsPerUnit;
}

}  // namespace kestu::ui
