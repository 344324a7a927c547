#pragma once

#include "engine/canvas/raw_image.h"
#include "engine/controls/slider.h"
#include "engine/scene/routine.h"
#include "ui/transformable/transformable.h"

namespace kestu::screens {

/// Crops in main memory. A mask follows the selection, and shows a second copy of the picture inside it.
class ImageCropController final : public Component {
public:
    static void Describe(Description<ImageCropController>& type);

    /// The constraints are in the picture's pixels.
    void SetImage(const std::shared_ptr<Texture>& texture, const ui::TransformableLayoutConstraints& constraints = {});
    void SetRotation(float angle);
    void EncapsulateSelection() { _cropSelection->Encapsulate(); }
    void ResetCropping();
    void Clear();

    /// Its corner is a share of the padded picture, and its size a share of the picture.
    Rect GetCropSelectionRect() const;
    /// Null without a picture.
    std::shared_ptr<Texture> GetCroppedTexture();

private:
    void OnEnable() override;
    void LateUpdate() override;
    Routine SetupWorkspace();
    void UpdateMask();

    Ref<RectTransform> _workspace, _container, _target;
    Ref<ui::Transformable> _cropSelection;
    Ref<RawImage> _sourceImageField, _maskImageField;
    Ref<RectTransform> _maskTransform, _maskImageTransform;
    Ref<Slider> _rotationSlider;

    std::shared_ptr<Texture> _sourceTexture;
    ui::TransformableLayoutConstraints _cropContraints;
    Bitmap _paddedTexture;  // Made by the first crop.
    Vector2 _paddedDimensions;
    bool _workspaceLayoutUpdateRequired = false;
};

}  // namespace kestu::screens
