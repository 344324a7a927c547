#pragma once

#include <optional>

#include "engine/graphics/render_texture.h"
#include "engine/math/rect.h"
#include "engine/scene/transform.h"

namespace kestu::inline engine {

/// Looks along its object's +z. Every running camera draws each frame, lowest depth first, and the canvases on the
/// screen go on top. Screen points are pixels of its target, from the bottom left.
class Camera final : public Component {
public:
    static void Describe(Description<Camera>& type);

    /// The first running camera that is marked as the main one.
    static Ref<Camera> Main();

    /// In degrees, from the bottom of the view to its top.
    float FieldOfView = 60;
    /// Half the height of the view. When it is set, the camera is orthographic.
    std::optional<float> OrthographicSize;
    /// Width over height, when that should not be the target's.
    std::optional<float> Aspect;
    float NearPlane = 0.3f;
    float FarPlane = 10'000;
    /// Without one, it draws over what the target holds.
    std::optional<Color> Background;
    /// The part `BackdropUv` of it fills the view, behind all else.
    std::shared_ptr<Texture> Backdrop;
    Rect BackdropUv{{0, 0}, {1, 1}};
    float Depth = 0;
    /// A bit for each layer whose canvases and models it sees.
    std::uint32_t Layers = ~0u;
    /// Null for the screen.
    std::shared_ptr<RenderTexture> Target;

    bool Sees(const SceneObject& object) const { return (Layers >> object.Layer() & 1) != 0; }
    Vector2 PixelSize() const;
    Matrix4 ViewProjection() const;

    /// z is the distance in front of the camera, both ways.
    Vector3 WorldToScreen(Vector3 point) const;
    Vector3 ScreenToWorld(Vector3 point) const;
    /// Starts on the near plane.
    Ray ScreenRay(Vector2 point) const;

private:
    /// Half of what the camera sees at that distance.
    Vector2 HalfView(float distance) const;

    bool _main = false;
};

}  // namespace kestu::inline engine
