/*
 * Cuts triangles against half-planes one after another, carrying texture coordinates along. Clip
 * first sorts out the half-planes that cut nothing or everything, so that most of the work is
 * skipped when a part lies wholly inside or outside.
 */
#include "engine/canvas/clipping.h"

#include <algorithm>

namespace kestu::inline engine {
namespace {

float Depth(HalfPlane halfPlane, const MeshVertex& vertex) {
    return glm::dot(halfPlane, Vector3(vertex.Position, 1));
}

void ClipPolygon(std::span<const MeshVertex> polygon, HalfPlane halfPlane, std::vector<MeshVertex>& kept) {
    kept.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const MeshVertex& from = polygon[i];
        // The remainder joins the last corner to the first.
        const MeshVertex& to = polygon[(i + 1) % polygon.size()];
        const float fromDepth = Depth(halfPlane, from), toDepth = Depth(halfPlane, to);
        if (fromDepth >= 0) kept.push_back(from);
        if ((fromDepth >= 0) != (toDepth >= 0)) {
            // Depth changes linearly along the edge, so depths 3 and -1 cross at t = 0.75. The
            // signs differ here, so the divisor is not 0.
            const float t = fromDepth / (fromDepth - toDepth);
            kept.push_back({glm::mix(from.Position, to.Position, t), glm::mix(from.Uv, to.Uv, t)});
        }
    }
}

}  // namespace

const Mesh::Part& Clip(const Mesh::Part& part, std::span<const HalfPlane> halfPlanes, Mesh::Part& scratch) {
    scratch.Vertices.clear();
    scratch.Indices.clear();

    std::vector<HalfPlane> cutting;
    for (const HalfPlane& halfPlane : halfPlanes) {
        // Triangles are convex: if all corners are inside a half-plane, so is everything between
        // them, and likewise outside.
        const auto inside =
            std::ranges::count_if(part.Vertices, [&](const auto& each) { return Depth(halfPlane, each) >= 0; });
        // One half-plane with no corner inside leaves nothing, and scratch is still empty here.
        if (inside == 0) return scratch;
        if (inside < std::ssize(part.Vertices)) cutting.push_back(halfPlane);
    }
    if (cutting.empty()) return part;  // NOLINT(bugprone-return-const-ref-from-parameter): the caller's own part

    std::vector<MeshVertex> polygon, kept;
    for (std::size_t i = 0; i < part.Indices.size(); i += 3) {
        polygon = {part.Vertices[part.Indices[i]], part.Vertices[part.Indices[i + 1]],
                   part.Vertices[part.Indices[i + 2]]};
        for (const HalfPlane& halfPlane : cutting) {
            ClipPolygon(polygon, halfPlane, kept);
            // The result becomes the input for the next half-plane, and the old buffer is reused.
            polygon.swap(kept);
        }
        scratch.AddPolygon(polygon);
    }
    return scratch;
}

}  // namespace kestu::inline engine
