#pragma once

#include <optional>

#include "engine/scene/rect_transform.h"

namespace kestu::inline engine {

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

/// Keeps its rectangle in proportion. Where a group places the rectangle, it only tells the group what to ask for.
class AspectRatioFitter final : public Component {
public:
    static void Describe(Description<AspectRatioFitter>& type);

    AspectMode Mode = AspectMode::FitInParent;
    /// Width over height. Unless that is a positive number, as it is not for an empty picture, nothing is fitted.
    float AspectRatio = 1;

    /// The size along an axis, if it follows from the other one.
    std::optional<float> SizeAlong(Axis axis) const;
    void Apply();

private:
    bool HasRatio() const;
};

}  // namespace kestu::inline engine
