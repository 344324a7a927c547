#pragma once

#include <map>

#include "engine/base/ambient.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/solid.h"
#include "engine/math/rotation.h"

namespace kestu::inline engine {

/// The graphics processor, through the OpenGL ES 3 context that is current on the main thread. It touches the context
/// only when asked to do something, so an engine that never draws needs none.
class Gpu : public Object, public Ambient<Gpu> {
public:
    ~Gpu() override;

    int MaxTextureSide() const;

    /// Makes the screen the target; `RenderTexture::BindAsTarget` is the other way to choose one.
    void BindScreen();

    // These work on the target.
    void Clear(Color color);
    void Draw(const DrawList& list);
    /// Stretches a part of the texture over it, replacing what is there.
    void Copy(const std::shared_ptr<Texture>& source, const Rect& uv = {{0, 0}, {1, 1}});
    /// Between these two, solids hide each other and whatever else is drawn behind them. Only the screen has depth.
    void BeginDepth();
    void EndDepth();
    void Draw(const Solid& solid, const Matrix4& viewProjection, Quaternion viewRotation);
    Bitmap ReadPixels(Vector2Int size);

    /// What has been drawn to the screen and not yet presented.
    Bitmap ReadScreen();

private:
    struct Program {
        unsigned Name;
        int DistanceScale;
    };

    /// A vertex array, with buffers that are filled anew for each draw.
    struct Stream {
        template <class Vertex>
        void Upload(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices);
        ~Stream();

        unsigned Array = 0, Vertices = 0, Indices = 0;
    };

    const Program& UseProgram(unsigned features);
    void Use(const Material& material);

    std::map<unsigned, Program> _programs;  // By feature bits; each is compiled when first needed.
    Stream _flat, _solid;
    std::vector<std::uint32_t> _indices;
};

}  // namespace kestu::inline engine
