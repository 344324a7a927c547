/*
 * Turns closed contours into a grid of bytes that tell the distance to the outline, and by their
 * side of 128 whether a texel is inside. The outline is boxed with a margin, cut into short edges
 * and shifted so that the box starts at zero, because rows and texels are indexed straight from
 * edge coordinates. The edges then lower the distances of the texels near them, and a winding
 * count gives the side.
 */
#include "engine/text/distance_field.h"

#include <algorithm>
#include <cmath>

namespace kestu::inline engine {
namespace {

constexpr int kMargin = DistanceField::kRange / 2;
constexpr std::size_t kMaxEdges = 8000;

/// Edges are kept or dropped whole, so they must be short. Returns nothing if there are too many.
std::vector<Edge> ShortEdges(const std::vector<Edge>& outline, Vector2 origin) {
    constexpr float kLongest = 3;
    std::vector<Edge> edges;
    for (const Edge& edge : outline) {
        // An edge of length 7 gives three pieces of about 2.33, while one of length zero gives
        // none. The last piece ends exactly on edge.To, so rounding cannot open the contour.
        const float pieces = std::ceil(glm::distance(edge.From, edge.To) / kLongest);
        Vector2 from = edge.From;
        for (float i = 1; i <= pieces; ++i) {
            const Vector2 to = i == pieces ? edge.To : edge.From + (edge.To - edge.From) * (i / pieces);
            edges.push_back({from - origin, to - origin});
            from = to;
        }
        if (edges.size() > kMaxEdges) return {};
    }
    return edges;
}

/// Tells inside from outside by counting the edges to the left of a point.
class Interior {
public:
    Interior(const std::vector<Edge>& edges, int height) : _rows(height) {
        for (const Edge& edge : edges) {
            const auto [low, high] = std::minmax(edge.From.y, edge.To.y);
            // A level edge never crosses the height of a point, so it cannot change a winding
            // count.
            if (low == high) continue;
            // An edge from height 2.5 to 4.2 is listed in rows 2, 3 and 4, so Contains needs to
            // look at one row only.
            for (int y = static_cast<int>(low); y <= static_cast<int>(high); ++y) _rows[y].push_back(edge);
        }
    }

    bool Contains(Vector2 point) const {
        int winding = 0;
        for (const auto& [from, to] : _rows[static_cast<int>(point.y)]) {
            // Counts a corner shared by two edges once. For a point at height 5, an edge from 2 to
            // 5 is skipped and the next one, from 5 to 8, is counted.
            if ((from.y <= point.y) == (to.y <= point.y)) continue;
            const float x = from.x + (point.y - from.y) * (to.x - from.x) / (to.y - from.y);
            if (x < point.x) winding += to.y > from.y ? 1 : -1;
        }
        return winding != 0;
    }

    /// Where contours overlap, such an edge would show as a seam.
    bool Buries(const Edge& edge) const {
        // Looks 0.05 texels to either side of the middle: an edge with filled area on both sides
        // is no border of the shape.
        const Vector2 middle = (edge.From + edge.To) / 2.f, step = glm::normalize(edge.To - edge.From) * 0.05f;
        const Vector2 aside(-step.y, step.x);
        return Contains(middle + aside) && Contains(middle - aside);
    }

private:
    std::vector<std::vector<Edge>> _rows;
};

void LowerSquaredDistances(const Edge& edge, Vector2Int size, std::vector<float>& squared) {
    // Texels beyond the margin would not get below the starting distance. An edge from x = 10.2 to
    // 12.7 touches columns 2 to 20.
    const Vector2Int min = glm::max(Vector2Int(glm::min(edge.From, edge.To)) - kMargin, 0);
    const Vector2Int max = glm::min(Vector2Int(glm::max(edge.From, edge.To)) + kMargin + 1, size);
    const Vector2 along = edge.To - edge.From, toShare = along / glm::dot(along, along);
    for (int y = min.y; y < max.y; ++y) {
        float* row = &squared[static_cast<std::size_t>(y) * size.x];
        for (int x = min.x; x < max.x; ++x) {
            const float offsetX = static_cast<float>(x) + 0.5f - edge.From.x;
            const float offsetY = static_cast<float>(y) + 0.5f - edge.From.y;
            // The share is how far along the edge the nearest point lies; clamping it makes the
            // nearer end count for texels past the ends.
            const float share = std::min(std::max(offsetX * toShare.x + offsetY * toShare.y, 0.f), 1.f);
            const float awayX = offsetX - along.x * share, awayY = offsetY - along.y * share;
            row[x] = std::min(row[x], awayX * awayX + awayY * awayY);
        }
    }
}

}  // namespace

DistanceField DistanceField::Of(const std::vector<Edge>& outline) {
    if (outline.empty()) return {};
    Vector2 min = outline[0].From, max = min;
    for (const auto& [from, to] : outline) {
        min = glm::min(min, glm::min(from, to));
        max = glm::max(max, glm::max(from, to));
    }
    // An outline from 2.3 to 20.6 gets a box from -6 to 29, which is 35 texels.
    min = glm::floor(min) - float{kMargin};
    max = glm::ceil(max) + float{kMargin};
    if (std::max({max.x - min.x, max.y - min.y, std::abs(min.x), std::abs(min.y)}) > kMaxSide) return {};
    const std::vector<Edge> edges = ShortEdges(outline, min);
    if (edges.empty()) return {};

    DistanceField field{.Origin = min, .Size = max - min};
    const Interior interior(edges, field.Size.y);
    // Starts at the square of the margin, so texels that no edge reaches count as 8 away. Roots
    // are taken once per texel, at the end.
    std::vector<float> squared(static_cast<std::size_t>(field.Size.x) * field.Size.y, kMargin * kMargin);
    for (const Edge& edge : edges) {
        // An edge whose ends coincide has no direction, and both calls would divide by its zero
        // length.
        if (edge.From != edge.To && !interior.Buries(edge)) LowerSquaredDistances(edge, field.Size, squared);
    }

    field.Texels.reserve(squared.size());
    for (int y = 0; y < field.Size.y; ++y) {
        for (int x = 0; x < field.Size.x; ++x) {
            const float steps = std::sqrt(squared[y * field.Size.x + x]) * (255.f / kRange);
            // Four texels from the outline are 63.75 steps, which gives 192 inside and 64 outside.
            const float value = interior.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})
                                    ? 128 + steps
                                    : 128 - steps;
            field.Texels.push_back(static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.f, 255.f)));
        }
    }
    return field;
}

}  // namespace kestu::inline engine
