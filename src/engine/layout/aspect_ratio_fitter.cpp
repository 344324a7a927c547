/*
 * Derives one side of a rectangle from the other, or both from the parent's size. SizeAlong only
 * computes, so that measuring can use it too, while Apply changes the rectangle, unless a group
 * places it.
 */
#include "engine/layout/aspect_ratio_fitter.h"

#include <cmath>

#include "engine/data/description.h"
#include "engine/layout/layout.h"

namespace kestu::inline engine {

void AspectRatioFitter::Describe(Description<AspectRatioFitter>& type) {
    type.Name("AspectRatioFitter", Access::Content);
    type.Field("mode", &AspectRatioFitter::Mode);
    type.Field("aspectRatio", &AspectRatioFitter::AspectRatio);
}

bool AspectRatioFitter::HasRatio() const {
    return std::isfinite(AspectRatio) && AspectRatio > 0;
}

// A width of 200 with a ratio of 2 gives a height of 100. Modes that depend on the parent give no
// answer here.
std::optional<float> AspectRatioFitter::SizeAlong(Axis axis) const {
    if (!HasRatio()) return std::nullopt;
    if (axis == Vertical && Mode == AspectMode::WidthControlsHeight) return GetRect().Size().x / AspectRatio;
    if (axis == Horizontal && Mode == AspectMode::HeightControlsWidth) return GetRect().Size().y * AspectRatio;
    return std::nullopt;
}

void AspectRatioFitter::Apply() {
    if (!HasRatio() || IsPlacedByParent(Owner())) return;
    RectTransform& rect = GetRect();
    for (const Axis axis : {Horizontal, Vertical}) {
        if (const auto size = SizeAlong(axis)) return rect.SetSize(axis, *size);
    }

    const RectTransform* parent = Owner().Parent() ? Owner().Parent()->FindRect() : nullptr;
    if (!parent || (Mode != AspectMode::FitInParent && Mode != AspectMode::EnvelopeParent)) return;
    const Vector2 room = parent->Size();
    // In a room of 100 x 100 with a ratio of 2, fitting takes the width and gives 100 x 50;
    // enveloping takes the height and gives 200 x 100.
    const bool takesWidth = (room.x < room.y * AspectRatio) == (Mode == AspectMode::FitInParent);
    // Stretched, so that the pivot chooses the side that it keeps to.
    rect.SetAnchors(Vector2(0), Vector2(1));
    rect.SetAnchoredPosition({});
    rect.SetSize(takesWidth ? Vector2(room.x, room.x / AspectRatio) : Vector2(room.y * AspectRatio, room.y));
}

}  // namespace kestu::inline engine
