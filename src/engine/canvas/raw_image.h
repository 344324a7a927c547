#pragma once

#include "engine/canvas/graphic.h"

namespace kestu::inline engine {

/// A texture, or a part of one, stretched over the rectangle. Without a texture it is plain colour.
class RawImage final : public Graphic {
public:
    static void Describe(Description<RawImage>& type);

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { Change(_texture, std::move(texture)); }
    /// The part shown, as shares of the texture from its bottom left.
    Rect UvRect() const { return _uv; }
    void SetUvRect(Rect uv) { Change(_uv, uv); }

private:
    void BuildMesh(Mesh& mesh, const Rect& rect) override;

    std::shared_ptr<Texture> _texture;
    Rect _uv{{0, 0}, {1, 1}};
    /// For a picture that is seen at an angle.
    bool _smoothEdges = false;
};

}  // namespace kestu::inline engine
