#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/raw_image.h"
#include "engine/data/description.h"

namespace kestu::screens {

/// The rig that a crop is rendered with: a canvas sized in the picture's pixels, and a camera that sees only that.
class MediaCropCapture final : public Component {
public:
    static void Describe(Description<MediaCropCapture>& type) {
        type.Name("MediaCropCapture");
        type.Field("cropRenderCamera", &MediaCropCapture::_cropRenderCamera);
        type.Field("cropRenderCanvas", &MediaCropCapture::_cropRenderCanvas);
        type.Field("cropRenderImageField", &MediaCropCapture::_cropRenderImageField);
    }

    engine::Camera& Camera() const { return *_cropRenderCamera; }
    engine::Canvas& Canvas() const { return *_cropRenderCanvas; }
    RawImage& ImageField() const { return *_cropRenderImageField; }

private:
    Ref<engine::Camera> _cropRenderCamera;
    Ref<engine::Canvas> _cropRenderCanvas;
    Ref<RawImage> _cropRenderImageField;
};

}  // namespace kestu::screens
