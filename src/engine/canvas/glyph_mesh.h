/*
 * Adds a glyph to a mesh as a textured quad from its atlas page, or nothing if it has no page.
 */
#pragma once

#include "engine/canvas/mesh.h"
#include "engine/text/glyph_atlas.h"

namespace kestu::inline engine {

inline void AddGlyph(Mesh& mesh, const GlyphQuad& glyph) {
    if (!glyph.Page) return;
    mesh.AddQuad(glyph.Bounds, {.Picture = glyph.Page->UploadedTexture(), .DistanceRange = DistanceField::kRange},
                 glyph.Uv);
}

}  // namespace kestu::inline engine
