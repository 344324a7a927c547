#pragma once

#include "engine/scene/routine.h"

namespace kestu::ui {

/// Sizes the cells of the grid on its object so that a fixed number of columns fills its width.
class ResponsiveGridColumns final : public Component {
public:
    static void Describe(Description<ResponsiveGridColumns>& type);

private:
    void OnEnable() override { ComputeCellSize(); }
    /// Unlike a phone's screen, a window can be resized.
    void OnRectResized() override;
    Routine ComputeCellSize();

    int _columns = 2;
    float _cellAspectRatio = 1;  // Height over width.
    float _computedForWidth = 0;
};

}  // namespace kestu::ui
