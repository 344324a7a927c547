/*
 * Finds what a pointer at a pixel lands on. HitCanvas goes through the root canvases and searches
 * each one's tree; a hit on a screen canvas is final. Otherwise HitTest compares the world canvas
 * hit, if there is one, with the colliders that the main camera sees, and keeps the nearest.
 */
#include "engine/pointer/hit_test.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/mask.h"
#include "engine/pointer/collider.h"
#include "engine/pointer/input_raycaster.h"
#include "engine/scene/world.h"

namespace kestu::inline engine {
namespace {

std::optional<Vector3> PointInside(const SceneObject& object, const CanvasRay& ray) {
    const RectTransform* rect = object.FindRect();
    const auto point = rect ? ray.Meet(*rect) : std::nullopt;
    // Without a rect there is no point either, so rect is not null past this line.
    if (!point || !rect->LocalRect().Contains(*point)) return std::nullopt;
    return rect->ToWorld({*point, 0});
}

std::optional<Hit> Search(SceneObject& object, const CanvasRay& ray) {
    if (!object.IsActive()) return std::nullopt;
    const Canvas* canvas = object.FindComponent<Canvas>();
    const CanvasGroup* group = object.FindRunning<CanvasGroup>();
    // Gives up the whole subtree, not just this object. The same goes for a mask that the point is
    // outside of.
    if ((canvas && !canvas->IsRunning()) || (group && !group->BlocksInput())) return std::nullopt;
    if (object.FindRunning<Mask>() && object.FindRect() && !PointInside(object, ray)) return std::nullopt;

    // Later siblings are tried first, and children before the object's own graphic, so the first
    // hit found is the frontmost.
    for (auto i = std::ssize(object.Children()); i-- > 0;) {
        if (const auto hit = Search(object.Children()[i], ray)) return hit;
    }
    const Graphic* graphic = object.FindRunning<Graphic>();
    const auto point = graphic && graphic->BlocksInput() ? PointInside(object, ray) : std::nullopt;
    return point ? std::optional(Hit{&object, *point, false}) : std::nullopt;
}

bool IsReachable(const Canvas& canvas, const InputRaycaster& raycaster) {
    // A screen canvas counts even with its raycaster stopped, so that HitCanvas can report the hit
    // as blocked.
    if (canvas.Mode() == RenderMode::Screen) return true;
    const Ref<Camera> camera = canvas.WorldCamera();
    return raycaster.IsRunning() && camera && camera->Sees(canvas.Owner());
}

std::optional<Hit> HitCanvas(Vector2 pixel) {
    auto canvases = Canvas::Roots();
    // The last of the roots is asked first, and the first hit ends the search.
    std::ranges::reverse(canvases);
    for (const Canvas* canvas : canvases) {
        const auto* raycaster = canvas->Owner().FindComponent<InputRaycaster>();
        if (!raycaster || !IsReachable(*canvas, *raycaster)) continue;
        const auto ray = canvas->RayThrough(pixel);
        if (!ray) continue;
        if (auto hit = Search(canvas->Owner(), *ray)) {
            hit->Blocked = !raycaster->IsRunning();
            return hit;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Hit> HitTest(Vector2 pixel) {
    std::optional<Hit> hit = HitCanvas(pixel);
    if (hit && Canvas::RootOf(*hit->Object)->Mode() == RenderMode::Screen) return hit;
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return hit;

    const Ray ray = camera->ScreenRay(pixel);
    for (const auto& collider : World::Current().FindAll<Collider>()) {
        const auto distance =
            collider->IsRunning() && camera->Sees(collider->Owner()) ? collider->Raycast(ray) : std::nullopt;
        // With a canvas hit 6 away, a collider at 4 replaces it and one at 9 does not; on a tie
        // the earlier hit stays. Raycast counts in lengths of the ray's direction, so the
        // comparison relies on that being 1 long.
        if (distance && (!hit || *distance < glm::distance(ray.Origin, hit->WorldPoint))) {
            hit = {&collider->Owner(), ray.At(*distance), false};
        }
    }
    return hit;
}

SceneObject* ObjectUnder(Vector2 pixel) {
    const auto hit = HitTest(pixel);
    // A blocked hit gives null rather than whatever lies behind it.
    return hit && !hit->Blocked ? hit->Object : nullptr;
}

}  // namespace kestu::inline engine
