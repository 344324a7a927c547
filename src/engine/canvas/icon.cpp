/*
 * Draws one named glyph centred in the rectangle. A name is checked against the typography when it
 * is set, not when the mesh is built.
 */
#include "engine/canvas/icon.h"

#include "engine/canvas/glyph_mesh.h"
#include "engine/data/description.h"
#include "engine/text/typography.h"

namespace kestu::inline engine {

void Icon::Describe(Description<Icon>& type) {
    type.Name("Icon", Access::Content).Extends<Graphic>();
    type.Field("icon", &Icon::SetIcon);
    type.Field("size", &Icon::SetSize);
    type.Operation("SetIcon", &Icon::SetIcon, Access::Content);
}

Icon::Icon() {
    SetColor(kBlack);
    SetBlocksInput(false);
}

void Icon::SetIcon(std::string name) {
    if (!name.empty() && !Typography::Current().HasIcon(name)) {
        throw std::invalid_argument("There is no icon named \"" + name + "\".");
    }
    Change(_icon, std::move(name));
}

void Icon::BuildMesh(Mesh& mesh, const Rect& rect) {
    // With no size set, a 40 by 24 rectangle gives a glyph of size 24. A size of zero or less adds
    // nothing to the mesh.
    const float size = _size.value_or(std::min(rect.Width(), rect.Height()));
    if (size > 0) AddGlyph(mesh, Typography::Current().PlaceIcon(_icon, rect.Center(), size));
}

}  // namespace kestu::inline engine
