/*
 * Only describes the mask's radius; the cutting is done by the renderer.
 */
#include "engine/canvas/mask.h"

#include "engine/data/description.h"

namespace kestu::inline engine {

void Mask::Describe(Description<Mask>& type) {
    type.Name("Mask", Access::Content);
    type.Field("radius", &Mask::Radius);
}

}  // namespace kestu::inline engine
