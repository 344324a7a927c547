#include "engine/canvas/raw_image.h"

#include "engine/data/description.h"

namespace kestu::inline engine {

void RawImage::Describe(Description<RawImage>& type) {
    type.Name("RawImage", Access::Content).Extends<Graphic>();
    type.Field("texture", &RawImage::SetTexture);
    type.Field("uv", &RawImage::SetUvRect);
}

}  // namespace kestu::inline engine
