#pragma once

#include "engine/canvas/shape.h"

namespace kestu::ui {

/// The busy ring. It turns for as long as its object is active.
class RadialProgressIndicator final : public Component {
public:
    static void Describe(Description<RadialProgressIndicator>& type);

    /// The arc then grows and shrinks by itself, whatever the progress.
    bool Indeterminate = true;

    float Progress() const { return _progress; }
    void SetProgress(float progress) { _progress = progress > 0 ? std::min(progress, 1.f) : 0; }

private:
    void Update() override;

    Ref<Shape> _fill;
    float _speed = 360;  // Degrees a second, clockwise.
    float _progress = 0;
};

}  // namespace kestu::ui
