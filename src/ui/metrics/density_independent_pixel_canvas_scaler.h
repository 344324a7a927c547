#pragma once

#include "engine/canvas/canvas.h"

namespace kestu::ui {

/// Scales the root canvas on its object so that one unit is 1/160 inch on every screen.
class DensityIndependentPixelCanvasScaler final : public Component {
public:
    static void Describe(Description<DensityIndependentPixelCanvasScaler>& type);

    float ReferencePixelsPerUnit = 100;
    /// For a screen that does not report its density.
    float FallbackScreenDPI = 96;
    float DefaultSpriteDPI = 96;
    /// The scale factor of a canvas in the world.
    float DynamicPixelsPerUnit = 1;

    /// Pixels a unit, as last given to the canvas.
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float scaleFactor);
    void SetReferencePixelsPerUnit(float referencePixelsPerUnit);

private:
    void OnEnable() override;
    void Update() override { Handle(); }
    void OnDisable() override;
    void Handle();
    void HandleWorldCanvas();
    void HandleConstantPhysicalSize();

    Ref<Canvas> _canvas;
    float _scaleFactor = 1;
};

}  // namespace kestu::ui
