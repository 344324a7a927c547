/*
 * Recomputes the canvas scale on enabling and on every update, so a change of screen density or
 * render mode is picked up without a call. A canvas in the world takes its factor straight from
 * the fields, while others get one from the density. Canvases that are not roots are passed over.
 */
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

void DensityIndependentPixelCanvasScaler::OnDisable() {
    SetScaleFactor(1);
    SetReferencePixelsPerUnit(100);
}

void DensityIndependentPixelCanvasScaler::Handle() {
    if (!_canvas || !_canvas->IsRoot()) return;
    _canvas->Mode() == RenderMode::World ? HandleWorldCanvas() : HandleConstantPhysicalSize();
}

void DensityIndependentPixelCanvasScaler::HandleWorldCanvas() {
    SetScaleFactor(DynamicPixelsPerUnit);
    SetReferencePixelsPerUnit(ReferencePixelsPerUnit);
}

void DensityIndependentPixelCanvasScaler::HandleConstantPhysicalSize() {
    constexpr float kUnitsPerInch = 160;
    const float dpi = Screen::Current().Dpi();
    // A density of 320 gives a scale of 2; a screen that reports none gives 96 / 160 = 0.6 with
    // the default fallback.
    SetScaleFactor((dpi > 0 ? dpi : FallbackScreenDPI) / kUnitsPerInch);
    // With the default fields this is 100 * 160 / 96, about 166.7.
    SetReferencePixelsPerUnit(ReferencePixelsPerUnit * kUnitsPerInch / DefaultSpriteDPI);
}

void DensityIndependentPixelCanvasScaler::SetScaleFactor(float scaleFactor) {
    // The canvas is told only of a change, and without a canvas the factor is not even remembered.
    if (_canvas && std::exchange(_scaleFactor, scaleFactor) != scaleFactor) _canvas->SetScaleFactor(scaleFactor);
}

void DensityIndependentPixelCanvasScaler::SetReferencePixelsPerUnit(float referencePixelsPerUnit) {
    if (_canvas) _canvas->ReferencePixelsPerUnit = referencePixelsPerUnit;
}

}  // namespace kestu::ui
