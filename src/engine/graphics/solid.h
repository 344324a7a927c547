#pragma once

#include <span>

#include "engine/graphics/texture.h"

namespace kestu::inline engine {

struct SolidVertex {
    Vector3 Position;
    Vector3 Normal;
    Vector2 Uv;
    Vector4 Tint{1};
};

enum class Shader {
    /// The material asks for a kind of shading that the engine lacks, and is not drawn.
    Missing,
    /// Lit, with highlights.
    Standard,
    /// Lit, without.
    Diffuse,
    Unlit,
};

/// Colours are sRGB, like all others.
struct SolidMaterial {
    std::string Name;
    engine::Shader Shader = Shader::Standard;
    Color BaseColor = kWhite;
    Vector3 Glow;
    std::shared_ptr<Texture> Picture;
    float Roughness = 1;
    /// Whether alpha lets the background through; else it only cuts away what is below the cutoff.
    bool Blends = false;
    float AlphaCutoff = 0;
    bool DoubleSided = false;
};

/// Triangles with depth, for one draw call. Their fronts go anticlockwise in a right-handed space, as glTF has it, so
/// `ToWorld` normally mirrors.
struct Solid {
    bool IsSeeThrough() const { return Look->Blends || Alpha < 1; }

    std::span<const SolidVertex> Vertices;
    std::span<const std::uint32_t> Indices;
    const SolidMaterial* Look;
    Matrix4 ToWorld;
    float Alpha = 1;
};

}  // namespace kestu::inline engine
