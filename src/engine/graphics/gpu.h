#pragma once

#include <map>

#include "engine/base/ambient.h"
#include "engine/graphics/draw_list.h"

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
    /// Stretches the texture over it, replacing what is there.
    void Copy(const std::shared_ptr<Texture>& source);
    Bitmap ReadPixels(Vector2Int size);

    /// What has been drawn to the screen and not yet presented.
    Bitmap ReadScreen();

private:
    struct Program {
        unsigned Name;
        int DistanceScale;
    };

    void Upload(const DrawList& list);
    void Use(const Material& material);

    std::map<unsigned, Program> _programs;  // By feature bits; each is compiled when first needed.
    unsigned _vertexArray = 0, _vertexBuffer = 0, _indexBuffer = 0;
    std::vector<std::uint32_t> _indices;
};

}  // namespace kestu::inline engine
