#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/math/rect.h"

namespace kestu::inline engine {

struct DrawVertex {
    Vector4 Position;  ///< In clip space.
    Vector2 Uv;
    Pixel Tint;  ///< Premultiplied.
    // Only for a boxed material.
    Vector2 BoxPoint;  ///< From the box's centre.
    Vector2 BoxHalfSize;
    Vector3 BoxEdge;  ///< Corner radius, border width, softness.
};

/// What one draw call needs to be the same.
struct Material {
    std::shared_ptr<Texture> Picture;  ///< Null draws plain colour.
    /// When above 0 the picture is a signed distance field, and this many texels lie between its values 0 and 1.
    float DistanceRange = 0;
    /// Cut to a rounded box with smooth edges.
    bool Boxed = false;
    /// Covers what is behind it completely, which spares the blending.
    bool Opaque = false;

    bool operator==(const Material&) const = default;
};

/// Triangles to draw back to front, gathered into as few draw calls as will look the same: a piece joins an earlier
/// batch of its material when nothing in between overlaps it.
class DrawList {
public:
    struct Batch {
        Material Look;
        std::vector<std::uint32_t> Indices;
        std::vector<Rect> Covered;
    };

    /// `indices` count from the first of `vertices`. A piece that is out of view is dropped.
    void Add(const Material& material, std::span<const DrawVertex> vertices, std::span<const std::uint32_t> indices);
    /// Keeps the memory for the next frame.
    void Clear();

    std::span<const DrawVertex> Vertices() const { return _vertices; }
    std::span<const Batch> Batches() const { return {_batches.data(), _batchCount}; }

private:
    Batch& BatchFor(const Material& material, const Rect& bounds);

    std::vector<DrawVertex> _vertices;
    std::vector<Batch> _batches;
    std::size_t _batchCount = 0;
};

}  // namespace kestu::inline engine
