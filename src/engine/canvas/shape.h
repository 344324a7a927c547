#pragma once

#include "engine/canvas/graphic.h"

namespace kestu::inline engine {

/// A rectangle of plain colour, which can be rounded, hollow, soft-edged or filled only part of the way round.
class Shape final : public Graphic {
public:
    static void Describe(Description<Shape>& type);

    /// See `RoundedBox` for these three.
    void SetRadius(float radius) { Change(_radius, radius); }
    void SetBorder(float width) { Change(_border, width); }
    void SetSoftness(float width) { Change(_softness, width); }

    /// The share of a full turn that is drawn, clockwise from the top.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { Change(_fillAmount, Clamp01(amount)); }

private:
    void BuildMesh(Mesh& mesh, const Rect& rect) override;

    float _radius = 0;
    float _border = 0;
    float _softness = 0;
    float _fillAmount = 1;
};

}  // namespace kestu::inline engine
