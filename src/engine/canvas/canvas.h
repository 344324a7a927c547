#pragma once

#include "engine/graphics/camera.h"
#include "engine/scene/rect_transform.h"

namespace kestu::inline engine {

enum class RenderMode {
    Screen,  ///< Covers the screen, over every camera. World units are then screen pixels.
    World,   ///< Lies where its object does, and is seen by cameras.
};

/// The line of sight through a screen pixel to a canvas.
struct CanvasRay {
    Ray Line;
    /// On the screen, depth hides nothing.
    bool ReachesBackwards;

    /// Where it meets a rectangle's plane, in the rectangle's own space.
    std::optional<Vector2> Meet(const RectTransform& rect) const;
};

/// Draws the graphics on and below its object, in hierarchy order. A canvas inside another only switches its part of
/// the outer one on and off: all settings are the root's.
class Canvas final : public Component {
public:
    static void Describe(Description<Canvas>& type);

    /// The running root canvases, back to front: the world's before the screen's, then by sorting and hierarchy order.
    static std::vector<Canvas*> Roots();
    /// The root canvas that an object is on, or null.
    static Canvas* RootOf(const SceneObject& object);

    bool IsRoot() const { return RootOf(Owner()) == this; }
    RenderMode Mode() const { return _mode; }
    void SetMode(RenderMode mode);

    /// Pixels a unit, on the screen.
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor);
    /// Kept for scalers. Nothing that the engine draws has a pixel size of its own.
    float ReferencePixelsPerUnit = 100;

    /// The camera through which pointers reach a canvas in the world: the one that was set, or else the main one.
    Ref<Camera> WorldCamera() const { return _worldCamera ? _worldCamera : Camera::Main(); }
    void SetWorldCamera(Ref<Camera> camera) { _worldCamera = std::move(camera); }
    /// Nothing for a canvas in the world that has no camera.
    std::optional<CanvasRay> RayThrough(Vector2 pixel) const;

    /// Sizes a root canvas on the screen to the screen as it is now. The engine does so every frame.
    void FitToScreen();

private:
    void OnEnable() override { FitToScreen(); }

    RenderMode _mode = RenderMode::World;
    float _scaleFactor = 1;
    int _sortingOrder = 0;
    Ref<Camera> _worldCamera;
};

/// The point of a rectangle's plane that lies under a screen pixel, in the rectangle's own space. Nothing if it is on
/// no canvas, has no camera, or is seen edge-on or behind the camera.
std::optional<Vector2> ScreenToLocal(const RectTransform& rect, Vector2 pixel);
/// The other way round.
std::optional<Vector2> LocalToScreen(const RectTransform& rect, Vector2 point);

}  // namespace kestu::inline engine
