/*
 * Gathers polygons into parts that share one paint. Only the last part is compared, which keeps
 * the drawing order: paints A, B, A make three parts, not two.
 */
#include "engine/canvas/mesh.h"

namespace kestu::inline engine {

void Mesh::Part::AddPolygon(std::span<const MeshVertex> corners) {
    const auto first = static_cast<std::uint32_t>(Vertices.size());
    Vertices.insert(Vertices.end(), corners.begin(), corners.end());
    // A fan round the first corner: four corners added after eight vertices give the triangles 8,
    // 9, 10 and 8, 10, 11.
    for (std::uint32_t i = 2; i < corners.size(); ++i) Indices.insert(Indices.end(), {first, first + i - 1, first + i});
}

void Mesh::AddPolygon(std::span<const MeshVertex> corners, const Paint& paint) {
    if (_parts.empty() || _parts.back().Fill != paint) _parts.push_back({.Fill = paint});
    _parts.back().AddPolygon(corners);
}

void Mesh::AddQuad(const Rect& rect, const Paint& paint, const Rect& uv) {
    const auto at = rect.Corners(), uvs = uv.Corners();
    AddPolygon(std::array<MeshVertex, 4>{{{at[0], uvs[0]}, {at[1], uvs[1]}, {at[2], uvs[2]}, {at[3], uvs[3]}}}, paint);
}

void Mesh::AddFrame(const Rect& outer, const Rect& inner, const Paint& paint, const Rect& pictured) {
    const auto out = outer.Corners(), in = inner.Corners();
    // A corner's place within `pictured` gives its uv, so the picture runs on unbroken from strip
    // to strip.
    const auto at = [&](Vector2 point) { return MeshVertex{point, (point - pictured.Min) / pictured.Size}; };
    for (int side = 0; side < 4; ++side) {
        const int next = (side + 1) % 4;
        AddPolygon(std::array{at(out[side]), at(out[next]), at(in[next]), at(in[side])}, paint);
    }
}

}  // namespace kestu::inline engine
