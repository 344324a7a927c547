#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace kestu::inline engine {

/// Scales the canvas on its object with the screen, so that it is about as large as a reference size in units.
class CanvasScaler final : public Component {
public:
    static void Describe(Description<CanvasScaler>& type);

    Vector2 ReferenceSize{360, 640};
    /// 0 matches the width, 1 the height.
    float MatchWidthOrHeight = 0;

    /// For the screen as it is now.
    float ScaleFactor() const;

private:
    void OnEnable() override { Update(); }
    void Update() override;
};

}  // namespace kestu::inline engine
