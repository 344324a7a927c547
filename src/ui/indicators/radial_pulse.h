#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphic.h"

namespace kestu::ui {

/// A ring that widens and fades, over and over.
class RadialPulse final : public Component {
public:
    static void Describe(Description<RadialPulse>& type);

private:
    void Update() override;

    Ref<Graphic> _image;
    Ref<CanvasGroup> _canvasGroup;
    Vector2 _minSize{64}, _maxSize{128};
    float _time = 0;
};

}  // namespace kestu::ui
