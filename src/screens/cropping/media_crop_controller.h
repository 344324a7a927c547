#pragma once

#include "engine/controls/slider.h"
#include "engine/data/template.h"
#include "engine/scene/routine.h"
#include "engine/tween/tween.h"
#include "screens/cropping/media_crop_capture.h"
#include "ui/transformable/transformable.h"

namespace kestu::screens {

/// The workspace in which a picture is turned under a selection that the user drags and pinches.
class MediaCropController final : public Component {
public:
    static void Describe(Description<MediaCropController>& type);

    /// The constraints are in the picture's pixels.
    void SetImage(std::shared_ptr<Texture> texture, const ui::TransformableLayoutConstraints& constraints = {});
    /// In degrees, anticlockwise, about the selection. The picture grows as far as it must to cover what it did
    /// unturned; turning back puts the picture and the selection where they were.
    void SetRotation(float angle);
    /// Renders the selection at the picture's scale. If that fails, returns the picture itself.
    std::shared_ptr<Texture> Crop();
    void Clear();

private:
    void OnCreate() override;
    void OnEnable() override { SetupWorkspace(); }
    void OnDestroy() override;

    Routine SetupWorkspace();
    void OnSelectionStateChanged(bool selected);
    void CenterWorkspace();
    std::shared_ptr<Texture> RenderSelection();

    Ref<RectTransform> _viewport, _container;
    Ref<RawImage> _imageField;
    Ref<ui::Transformable> _selection;
    Ref<Slider> _rotationSlider;
    Color _captureBackground = kBlack;  // Unless it is opaque, the crop keeps its alpha.
    Template<MediaCropCapture> _cropCaptureTemplate;

    Ref<MediaCropCapture> _cropCapture;
    std::shared_ptr<Texture> _sourceTexture;
    ui::TransformableLayoutConstraints _cropContraints;
    Vector2 _originalContainerSize;
    float _containerScale = 1;  // The picture's pixels a unit.
    Tween _transitionSequence;
};

}  // namespace kestu::screens
