/*
 * Recomputes the zoom in every LateUpdate from the trigger picture, the areas and the parent's
 * size, and hands it to the areas, the scaler and its own transform.
 */
#include "composer/window/workspace_zoom.h"

#include "engine/data/description.h"

namespace kestu::composer {
namespace {

constexpr float kMinZoom = 0.25f, kMaxZoom = 2.5f;

}  // namespace

void WorkspaceZoom::Describe(Description<WorkspaceZoom>& type) {
    type.Name("WorkspaceZoom");
    type.Field("controller", &WorkspaceZoom::_controller);
    type.Field("triggerImage", &WorkspaceZoom::_triggerImage);
    type.Field("scaler", &WorkspaceZoom::_scaler);
}

void WorkspaceZoom::LateUpdate() {
    // At least 1 each way, so that the division below never meets a zero.
    Vector2 extent = glm::max(_triggerImage->Size(), 1.f);
    // Measures a box around the origin: an area 100 wide at x = 150 reaches 200 to one side, so it
    // needs 100 + 2 * 150 = 400.
    for (const auto& area : _controller->Areas())
        extent = glm::max(extent, area->GetRect().Size() + 2.f * glm::abs(Vector2(area->GetRect().LocalPosition())));

    const Vector2 fit = Owner().Parent()->GetRect().Size() / extent;
    // The tighter direction decides: a parent of 800 by 600 and an extent of 400 by 1000 give 2
    // and 0.6, so 0.6. Below the minimum the content no longer fits.
    const float zoom = std::clamp(std::min(fit.x, fit.y), kMinZoom, kMaxZoom);
    // Comes before the early return, so that an area added at an unchanged zoom gets it too.
    for (const auto& area : _controller->Areas()) area->SetWorkspaceZoom(zoom);
    if (zoom == _scaler->ScaleFactor()) return;
    _scaler->SetScale(zoom);
    GetRect().SetLocalScale(Vector3(zoom));
}

}  // namespace kestu::composer
