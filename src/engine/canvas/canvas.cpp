/*
 * Orders the root canvases, fits those on the screen to its size, and converts between screen
 * pixels and points on a rectangle. Both conversions start from the root canvas, because its mode
 * decides whether a camera is involved. On the screen, world units are pixels, so none is needed.
 */
#include "engine/canvas/canvas.h"

#include <algorithm>

#include "engine/data/description.h"
#include "engine/graphics/screen.h"
#include "engine/scene/world.h"

namespace kestu::inline engine {

void Canvas::Describe(Description<Canvas>& type) {
    type.Name("Canvas");
    // Goes through the setter so that a change of mode also refits the canvas.
    type.Field("mode", &Canvas::SetMode);
    type.Field("sortingOrder", &Canvas::_sortingOrder);
    type.Field("worldCamera", &Canvas::_worldCamera);
}

std::vector<Canvas*> Canvas::Roots() {
    std::vector<Canvas*> roots;
    for (const SceneObject* object : World::Current().Objects()) {
        Canvas* canvas = object->FindRunning<Canvas>();
        if (canvas && canvas->IsRoot()) roots.push_back(canvas);
    }
    // False sorts before true, so a world canvas of order 5 still comes before a screen canvas of
    // order -1. Stability keeps hierarchy order among equals.
    std::ranges::stable_sort(roots, {}, [](const Canvas* canvas) {
        return std::pair(canvas->_mode == RenderMode::Screen, canvas->_sortingOrder);
    });
    return roots;
}

Canvas* Canvas::RootOf(const SceneObject& object) {
    // Asks the ancestors first, so the outermost canvas wins over nearer ones.
    Canvas* outer = object.Parent() ? RootOf(*object.Parent()) : nullptr;
    return outer ? outer : object.FindComponent<Canvas>();
}

void Canvas::SetMode(RenderMode mode) {
    _mode = mode;
    FitToScreen();
}

void Canvas::SetScaleFactor(float factor) {
    // Written as a negation so that NaN is refused too.
    if (!(factor > 0)) throw std::invalid_argument("A canvas's scale factor must be above 0.");
    _scaleFactor = factor;
    FitToScreen();
}

void Canvas::FitToScreen() {
    RectTransform* rect = Owner().FindRect();
    if (_mode != RenderMode::Screen || !rect || !IsRoot()) return;
    const Vector2 pixels = Screen::Current().Size();
    // Scale and size cancel out: 1080 by 1920 pixels at factor 3 make 360 by 640 units that still
    // cover the screen. A pivot of 0.5 then puts the position at (540, 960).
    rect->SetLocalScale(Vector3(_scaleFactor));
    rect->SetSize(pixels / _scaleFactor);
    rect->SetPosition({pixels * rect->Pivot(), 0});
}

std::optional<CanvasRay> Canvas::RayThrough(Vector2 pixel) const {
    if (_mode == RenderMode::Screen) return CanvasRay{{{pixel, 0}, kForward}, true};
    const Ref<Camera> camera = WorldCamera();
    return camera ? std::optional(CanvasRay{camera->ScreenRay(pixel), false}) : std::nullopt;
}

std::optional<Vector2> CanvasRay::Meet(const RectTransform& rect) const {
    // Solves origin + x * right + y * up = Line.At(distance).
    const Matrix4& toWorld = rect.LocalToWorld();
    // The columns belong to the unknowns x, y and distance, so the direction is negated to bring
    // it to the left side.
    const glm::mat3 basis(Vector3(toWorld[0]), Vector3(toWorld[1]), -Line.Direction);
    // Measured against the axes' lengths, so that a small scale alone does not count as edge-on.
    // An axis of length 0 gives nothing.
    if (std::abs(glm::determinant(basis)) <= 1e-5f * glm::length(basis[0]) * glm::length(basis[1])) return std::nullopt;
    const Vector3 solved = glm::inverse(basis) * (Line.Origin - Vector3(toWorld[3]));
    // The third unknown is the distance along the line, negative behind its origin.
    return ReachesBackwards || solved.z >= 0 ? std::optional(Vector2(solved)) : std::nullopt;
}

std::optional<Vector2> ScreenToLocal(const RectTransform& rect, Vector2 pixel) {
    const Canvas* canvas = Canvas::RootOf(rect.Owner());
    const auto ray = canvas ? canvas->RayThrough(pixel) : std::nullopt;
    return ray ? ray->Meet(rect) : std::nullopt;
}

std::optional<Vector2> LocalToScreen(const RectTransform& rect, Vector2 point) {
    const Canvas* canvas = Canvas::RootOf(rect.Owner());
    if (!canvas) return std::nullopt;
    Vector3 world = rect.ToWorld({point, 0});
    if (canvas->Mode() == RenderMode::Screen) return world;
    const Ref<Camera> camera = canvas->WorldCamera();
    // Without a camera the zero vector fails the depth test below, as does a point behind the
    // camera.
    const Vector3 seen = camera ? camera->WorldToScreen(world) : Vector3();
    return seen.z > 0 ? std::optional(Vector2(seen)) : std::nullopt;
}

}  // namespace kestu::inline engine
