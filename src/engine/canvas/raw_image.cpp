/*
 * Draws the texture as one quad or, with smooth edges, as a plain middle with a boxed frame round
 * it.
 */
#include "engine/canvas/raw_image.h"

#include "engine/data/description.h"

namespace kestu::inline engine {

void RawImage::Describe(Description<RawImage>& type) {
    type.Name("RawImage", Access::Content).Extends<Graphic>();
    type.Field("texture", &RawImage::SetTexture);
    type.Field("uv", &RawImage::SetUvRect);
    type.Field("smoothEdges", &RawImage::_smoothEdges);
}

void RawImage::BuildMesh(Mesh& mesh, const Rect& rect) {
    constexpr float kRim = 1.5f;
    const Rect inner = rect.Grown(-kRim);
    // A side of 3 or less has no middle left once 1.5 is taken off at both ends.
    if (!_smoothEdges || std::min(inner.Width(), inner.Height()) <= 0)
        return mesh.AddQuad(rect, {.Picture = _texture}, _uv);

    // Only the rim pays for working out the outline.
    const Rect pictured{rect.Min - _uv.Min * rect.Size / _uv.Size, rect.Size / _uv.Size};
    // For a rectangle 100 wide that shows u from 0.5 to 1, `pictured` is 200 wide and starts 100
    // further left, so the left edge maps back to 100 / 200 = 0.5.
    mesh.AddQuad(inner, {.Picture = _texture},
                 {(inner.Min - pictured.Min) / pictured.Size, inner.Size / pictured.Size});
    mesh.AddFrame(rect.Grown(kRim), inner, {.Picture = _texture, .Box = RoundedBox{rect}}, pictured);
}

}  // namespace kestu::inline engine
