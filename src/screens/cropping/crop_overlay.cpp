/*
 * Draws four quads around the graphic's rectangle, leaving the rectangle itself bare, and paints
 * them with a single point of the sprite.
 */
#include "screens/cropping/crop_overlay.h"

#include "engine/data/description.h"

namespace kestu::screens {

void CropOverlay::Describe(Description<CropOverlay>& type) {
    type.Name("CropOverlay").Extends<Graphic>();
    type.Field("renderSprite", &CropOverlay::renderSprite);
}

void CropOverlay::BuildMesh(Mesh& mesh, const Rect& rect) {
    constexpr float kReach = 20'000;
    const Rect uv{Vector2(renderSprite ? 0.5f : 0), {}};
    const auto cover = [&](Vector2 min, Vector2 max) {
        mesh.AddQuad(Rect::FromCorners(min, max), {.Picture = renderSprite}, uv);
    };
    // The first two run the full width; the sides fill only the height between them, so the quads
    // don't overlap.
    cover({-kReach, rect.Max().y}, {kReach, kReach});
    cover({-kReach, -kReach}, {kReach, rect.Min.y});
    cover({-kReach, rect.Min.y}, {rect.Min.x, rect.Max().y});
    cover({rect.Max().x, rect.Min.y}, {kReach, rect.Max().y});
}

}  // namespace kestu::screens
