#pragma once

#include "screens/images/image_field_controller.h"
#include "ui/transformable/transformable.h"

namespace kestu::screens {

/// Frames a part of an image field's picture. It never cuts the picture.
class ImageCroppingController final : public Component {
public:
    static void Describe(Description<ImageCroppingController>& type);

    /// Shows the frame and fades the picture around it, or the reverse.
    void EnableCropping(bool enabled);
    void ResetCropping();

    void LoadTexture(const std::string& url) { _imageField->LoadTexture(url); }
    void SetTexture(std::shared_ptr<Texture> texture) { _imageField->SetTexture(std::move(texture)); }
    void Clear();
    void FadeImage(float value) { _imageField->FadeImage(value, 0.5f); }

    /// The frame, as shares of the bounds.
    Rect GetCroppedRect() const;
    /// The whole picture, readable; or null.
    std::shared_ptr<Texture> GetCroppedTexture() const;
    void CropTexture() { SetTexture(GetCroppedTexture()); }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void LateUpdate() override;
    void OnImageLoaded(const std::shared_ptr<Texture>& texture);
    void ShowFrame(bool shown);
    void UpdateMask();

    Ref<ImageFieldController> _imageField;
    Ref<SceneObject> _placeholder;
    Ref<RectTransform> _croppingBounds, _maskTransform;
    Ref<ui::Transformable> _croppingHandle;
    Ref<RawImage> _maskImage;
    Vector2 _minResolution{300}, _maxResolution{640};
};

}  // namespace kestu::screens
