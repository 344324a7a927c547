#pragma once

#include "engine/base/ambient.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/clipping.h"
#include "engine/graphics/draw_list.h"

namespace kestu::inline engine {

class Graphic;
class Mask;

/// Turns canvases and models into draw calls.
class Renderer : public Ambient<Renderer> {
public:
    /// Every running camera, then the canvases on the screen.
    void DrawFrame();
    /// Draws what one camera sees into its target, now, whether or not it is enabled.
    void Render(const Camera& camera);

    /// Draw calls since the last frame began.
    int DrawCalls() const { return _drawCalls; }

private:
    /// What an object inherits on the way down.
    struct Context {
        Matrix4 WorldToClip;
        bool SnapsToPixels = false;
        float Alpha = 1;
        const Mask* RoundedMask = nullptr;
    };

    void Collect(const SceneObject& object, Context context);
    bool PushMask(const RectTransform& rect);
    void Emit(Graphic& graphic, const Context& context);
    void Flush();

    DrawList _list;
    std::vector<Vector4> _maskPlanes;  // In world space, facing inwards.
    int _drawCalls = 0;
    // Kept only to save allocations.
    std::vector<HalfPlane> _halfPlanes;
    Mesh::Part _clipped;
    std::vector<DrawVertex> _vertices;
};

}  // namespace kestu::inline engine
