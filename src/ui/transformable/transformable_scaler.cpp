/*
 * Under a canvas scaler, divides a pixel vector by the canvas's factor and then by the local one:
 * 300 pixels at 2 and 1.5 become 100 units.
 */
#include "ui/transformable/transformable_scaler.h"

#include "engine/canvas/canvas_scaler.h"
#include "engine/data/description.h"
#include "ui/metrics/density_independent_pixel_canvas_scaler.h"

namespace kestu::ui {

void TransformableScaler::Describe(Description<TransformableScaler>& type) {
    type.Name("TransformableScaler");
    type.Field("localScaleFactor", &TransformableScaler::SetScale);
    type.Operation("SetScale", &TransformableScaler::SetScale);
}

Vector2 TransformableScaler::GetScaledVector(Vector2 vector) const {
    // Looked up at each call, and preferred to a plain CanvasScaler if both are found. Neither
    // factor may be zero.
    if (const auto density = Owner().GetComponentInParent<DensityIndependentPixelCanvasScaler>()) {
        return vector / density->ScaleFactor() / _localScaleFactor;
    }
    if (const auto scaler = Owner().GetComponentInParent<CanvasScaler>())
        return vector / scaler->ScaleFactor() / _localScaleFactor;
    return vector * _localScaleFactor;
}

}  // namespace kestu::ui
