/*
 * Exposes a graphic's colour and input settings to data, and rebuilds its mesh only on demand.
 */
#include "engine/canvas/graphic.h"

#include "engine/data/description.h"

namespace kestu::inline engine {

void Graphic::Describe(Description<Graphic>& type) {
    type.Field("color", &Graphic::SetColor);
    type.Field("blocksInput", &Graphic::SetBlocksInput);
    type.Operation("SetColor", &Graphic::SetColor, Access::Content);
}

const Mesh& Graphic::CurrentMesh() {
    const Rect rect = GetRect().LocalRect();
    // InvalidateMesh empties _builtFor, which then equals no rectangle and forces a rebuild.
    if (_builtFor != rect || IsMeshOutdated()) {
        _mesh.Clear();
        _builtFor = rect;
        // A rectangle of negative size keeps an empty mesh.
        if (rect.Width() >= 0 && rect.Height() >= 0) BuildMesh(_mesh, rect);
    }
    return _mesh;
}

}  // namespace kestu::inline engine
