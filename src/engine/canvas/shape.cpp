#include "engine/canvas/shape.h"

#include <algorithm>
#include <numbers>

#include "engine/data/description.h"

namespace kestu::inline engine {
namespace {

/// Eighths of a turn, each ending on a corner or the middle of a side.
void AddFan(Mesh& mesh, const Rect& rect, float amount, const Paint& paint) {
    const auto rim = [&](float eighths) {
        const float angle = eighths * std::numbers::pi_v<float> / 4;
        const Vector2 direction(std::sin(angle), std::cos(angle));
        return MeshVertex{
            .Position = rect.At(0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y)))};
    };
    for (int eighth = 0; static_cast<float>(eighth) < 8 * amount; ++eighth) {
        const auto from = static_cast<float>(eighth);
        mesh.AddPolygon(
            std::array{MeshVertex{.Position = rect.Center()}, rim(from), rim(std::min(from + 1, 8 * amount))}, paint);
    }
}

}  // namespace

void Shape::Describe(Description<Shape>& type) {
    type.Name("Shape", Access::Content).Extends<Graphic>();
    type.Field("radius", &Shape::SetRadius);
    type.Field("border", &Shape::SetBorder);
    type.Field("softness", &Shape::SetSoftness);
    type.Field("fillAmount", &Shape::SetFillAmount);
    type.Operation("SetFillAmount", &Shape::SetFillAmount, Access::Content);
}

void Shape::BuildMesh(Mesh& mesh, const Rect& rect) {
    Paint paint;
    Rect outer = rect;
    if (_radius > 0 || _border > 0 || _softness > 0) {
        paint.Box = {rect, _radius, _border, _softness};
        outer = rect.Grown(1 + _softness / 2);  // Room for the edge to fade in.
    }
    if (_fillAmount < 1) return AddFan(mesh, outer, _fillAmount, paint);

    // Working out the outline is the dearest thing a pixel can do, so the middle of a large shape is spared it.
    constexpr float kWorthwhileSide = 32;
    constexpr float kCornerReach = 1 - std::numbers::sqrt2_v<float> / 2;
    const Rect inner = rect.Grown(-(1 + _softness / 2 + _border + _radius * kCornerReach));
    if (!paint.Box || std::min(inner.Width(), inner.Height()) < kWorthwhileSide) return mesh.AddQuad(outer, paint);
    if (_border <= 0) mesh.AddQuad(inner);
    mesh.AddFrame(outer, inner, paint);
}

}  // namespace kestu::inline engine
