/*
 * Collects a frame's triangles into one vertex array and a list of batches by material. `Add`
 * drops pieces out of view and lets `BatchFor` pick the batch; `Clear` empties the list but keeps
 * its storage for reuse.
 */
#include "engine/graphics/draw_list.h"

#include <algorithm>
#include <limits>

namespace kestu::inline engine {
namespace {

const Rect kView{{-1, -1}, {2, 2}};

Rect BoundsInView(std::span<const DrawVertex> vertices) {
    Vector2 min(std::numeric_limits<float>::max()), max = -min;
    for (const DrawVertex& vertex : vertices) {
        if (vertex.Position.w <= 0) return kView;  // It reaches behind the camera, so it could be anywhere.
        const Vector2 point = Vector2(vertex.Position) / vertex.Position.w;
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::FromCorners(min, max);
}

}  // namespace

void DrawList::Add(const Material& material, std::span<const DrawVertex> vertices,
                   std::span<const std::uint32_t> indices) {
    if (indices.empty()) return;
    const Rect bounds = BoundsInView(vertices);
    if (!bounds.Overlaps(kView)) return;

    Batch& batch = BatchFor(material, bounds);
    batch.Covered.push_back(bounds);
    // Taken before the vertices are appended: with 4 already held, indices 0, 1, 2 become 4, 5, 6.
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    for (const std::uint32_t index : indices) batch.Indices.push_back(first + index);
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
}

DrawList::Batch& DrawList::BatchFor(const Material& material, const Rect& bounds) {
    constexpr std::size_t kMaxLookBack = 48;  // Keeps a scene of thousands of different pictures from going quadratic.
    for (std::size_t back = 1; back <= std::min(_batchCount, kMaxLookBack); ++back) {
        Batch& batch = _batches[_batchCount - back];
        // The material is compared before the overlap, since a piece may cover others in its own
        // batch: their triangles are drawn in order. Overlap with a different material ends the
        // search, as joining anything earlier would put the piece underneath.
        if (batch.Look == material) return batch;
        if (std::ranges::any_of(batch.Covered, [&](const Rect& covered) { return covered.Overlaps(bounds); })) break;
    }
    if (_batchCount == _batches.size()) _batches.emplace_back();
    Batch& batch = _batches[_batchCount++];
    batch.Look = material;
    return batch;
}

void DrawList::Clear() {
    _vertices.clear();
    for (; _batchCount > 0; --_batchCount) {
        Batch& batch = _batches[_batchCount - 1];
        // Lets go of the texture, which the reused slot would otherwise keep alive.
        batch.Look = {};
        batch.Indices.clear();
        batch.Covered.clear();
    }
}

}  // namespace kestu::inline engine
