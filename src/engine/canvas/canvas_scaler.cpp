/*
 * Recomputes the canvas's scale factor on enabling and at every Update, so it follows a change of
 * screen size.
 */
#include "engine/canvas/canvas_scaler.h"

#include "engine/canvas/canvas.h"
#include "engine/data/description.h"
#include "engine/graphics/screen.h"

namespace kestu::inline engine {

void CanvasScaler::Describe(Description<CanvasScaler>& type) {
    type.Name("CanvasScaler");
    type.Field("referenceSize", &CanvasScaler::ReferenceSize);
    type.Field("matchWidthOrHeight", &CanvasScaler::MatchWidthOrHeight);
}

float CanvasScaler::ScaleFactor() const {
    const Vector2 ratio = Vector2(Screen::Current().Size()) / ReferenceSize;
    // A 720 by 1600 screen gives ratios 2 and 2.5, so a match of 0.5 yields 2.25.
    return glm::mix(ratio.x, ratio.y, MatchWidthOrHeight);
}

void CanvasScaler::Update() {
    Owner().GetComponent<Canvas>()->SetScaleFactor(ScaleFactor());
}

}  // namespace kestu::inline engine
