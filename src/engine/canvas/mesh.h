#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/math/rect.h"

namespace kestu::inline engine {

/// An outline that is worked out for every pixel, so it is smooth at any scale and angle.
struct RoundedBox {
    Rect Bounds;
    /// At most half the shorter side is used, so a large one gives a pill or a circle.
    float Radius = 0;
    /// When above 0, only a border this wide inside the outline is drawn.
    float Border = 0;
    /// The width over which the edge fades, for shadows.
    float Softness = 0;

    bool operator==(const RoundedBox&) const = default;
};

/// How a part of a mesh is filled.
struct Paint {
    std::shared_ptr<Texture> Picture;  ///< Null for plain colour.
    /// When above 0 the picture is a signed distance field, and this many texels lie between its values 0 and 1.
    float DistanceRange = 0;
    /// What lies outside it is cut away.
    std::optional<RoundedBox> Box;
    /// Multiplies the graphic's colour.
    Color Tint = kWhite;

    bool operator==(const Paint&) const = default;
};

struct MeshVertex {
    Vector2 Position;
    Vector2 Uv;
};

/// The flat geometry of a graphic in its own space, drawn in the order it was added.
class Mesh {
public:
    struct Part {
        Paint Fill;
        std::vector<MeshVertex> Vertices;
        std::vector<std::uint32_t> Indices;  ///< Three a triangle.

        void AddPolygon(std::span<const MeshVertex> corners);
    };

    /// `corners` go round a convex shape.
    void AddPolygon(std::span<const MeshVertex> corners, const Paint& paint = {});
    void AddQuad(const Rect& rect, const Paint& paint = {}, const Rect& uv = {{0, 0}, {1, 1}});
    /// The four strips that lie between two nested rectangles. The whole picture would cover `pictured`.
    void AddFrame(const Rect& outer, const Rect& inner, const Paint& paint, const Rect& pictured = {{0, 0}, {1, 1}});

    std::span<const Part> Parts() const { return _parts; }
    void Clear() { _parts.clear(); }

private:
    std::vector<Part> _parts;
};

}  // namespace kestu::inline engine
