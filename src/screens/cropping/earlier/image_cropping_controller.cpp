/*
 * Lays a frame over the picture in an image field and reports where it lies. When the field has
 * loaded a picture, OnImageLoaded sizes the mask's copy to the fitted picture and sets the limits
 * of the handle. EnableCropping and ResetCropping show the frame, and LateUpdate keeps the mask on
 * the handle while that is selected. GetCroppedRect then gives the frame as shares, and the
 * picture itself is left whole.
 */
#include "screens/cropping/earlier/image_cropping_controller.h"

#include "core/utilities/texture_utilities.h"
#include "engine/data/description.h"
#include "engine/layout/layout.h"
#include "screens/cropping/earlier/cropping_mask.h"
#include "screens/cropping/earlier/pixel_cropping.h"

namespace kestu::screens {

void ImageCroppingController::Describe(Description<ImageCroppingController>& type) {
    type.Name("ImageCroppingController");
    type.Field("imageField", &ImageCroppingController::_imageField);
    type.Field("placeholder", &ImageCroppingController::_placeholder);
    type.Field("croppingBounds", &ImageCroppingController::_croppingBounds);
    type.Field("croppingHandle", &ImageCroppingController::_croppingHandle);
    type.Field("maskTransform", &ImageCroppingController::_maskTransform);
    type.Field("maskImage", &ImageCroppingController::_maskImage);
    type.Field("minResolution", &ImageCroppingController::_minResolution);
    type.Field("maxResolution", &ImageCroppingController::_maxResolution);
    type.Operation("EnableCropping", &ImageCroppingController::EnableCropping);
    type.Operation("ResetCropping", &ImageCroppingController::ResetCropping);
    type.Operation("LoadTexture", &ImageCroppingController::LoadTexture);
    type.Operation("SetTexture", &ImageCroppingController::SetTexture);
    type.Operation("Clear", &ImageCroppingController::Clear);
    type.Operation("FadeImage", &ImageCroppingController::FadeImage);
    type.Operation("CropTexture", &ImageCroppingController::CropTexture);
}

void ImageCroppingController::OnCreate() {
    _imageField->OnImageLoaded.Add(this, &ImageCroppingController::OnImageLoaded);
}

void ImageCroppingController::OnFirstFrame() {
    // Goes first, for it makes the field opaque; an empty field is then made transparent again.
    EnableCropping(false);
    if (!_imageField->GetTexture()) _imageField->SetColor(kWhite.WithAlpha(0));
}

void ImageCroppingController::EnableCropping(bool enabled) {
    ShowFrame(enabled);
    // Only the field is dimmed; the mask's copy keeps its own colour.
    _imageField->SetColor(kWhite.WithAlpha(enabled ? 0.25f : 1));
}

void ImageCroppingController::ShowFrame(bool shown) {
    _maskTransform->Owner().SetActive(shown);
    _croppingHandle->Owner().SetActive(shown);
}

void ImageCroppingController::OnImageLoaded(const std::shared_ptr<Texture>& texture) {
    _imageField->SetColor(kWhite);
    _placeholder->SetActive(false);
    RebuildLayout(_imageField->GetRect());  // The field may not have fitted the picture yet.
    const Vector2 size = _imageField->ImageRectTransform().Size();
    _maskImage->SetTexture(texture);
    // As large as the fitted picture, so the copy can lie exactly over it.
    _maskImage->GetRect().SetSize(size);
    // The minimum is in pixels and is scaled to the layout: 300 pixels of a picture 1200 wide,
    // shown 600 wide, are 150 units. It never drops below 100.
    _croppingHandle->SetConstraints(
        {glm::max(_minResolution * size / Vector2(texture->Size()), 100.f), _maxResolution, false});
}

void ImageCroppingController::ResetCropping() {
    // Shows the frame but leaves the field's colour, which EnableCropping sets.
    ShowFrame(true);
    RectTransform& handle = _croppingHandle->GetRect();
    handle.SetSize(_imageField->ImageRectTransform().Size());
    handle.SetLocalPosition({});
    handle.SetLocalEulerAngles({});
    // Needed here because LateUpdate follows the handle only while it is selected.
    UpdateMask();
}

void ImageCroppingController::LateUpdate() {
    if (_croppingHandle->IsSelected()) UpdateMask();
}

void ImageCroppingController::UpdateMask() {
    MoveMask(*_maskTransform, _croppingHandle->GetRect(), _maskImage->GetRect(), *_croppingBounds);
}

void ImageCroppingController::Clear() {
    _imageField->Clear();
    // Hides the empty field until OnImageLoaded makes it white again.
    _imageField->SetColor(kWhite.WithAlpha(0));
    _placeholder->SetActive(true);
}

Rect ImageCroppingController::GetCroppedRect() const {
    return ShareOf(_croppingHandle->GetRect(), _croppingBounds->Size());
}

std::shared_ptr<Texture> ImageCroppingController::GetCroppedTexture() const {
    const auto& texture = _imageField->GetTexture();
    return texture ? core::TextureUtilities::GetReadableTexture(texture) : nullptr;
}

}  // namespace kestu::screens
