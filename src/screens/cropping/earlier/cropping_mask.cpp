/*
 * Moves a mask onto the selection while holding the image inside it still, either on demand
 * through MoveMask or from LateUpdate while the transformable is selected.
 */
#include "screens/cropping/earlier/cropping_mask.h"

#include "engine/data/description.h"

namespace kestu::screens {

void MoveMask(RectTransform& mask, const RectTransform& selection, Transform& image, const Transform& placeOfImage) {
    // Read before the mask moves, for the image is inside the mask and is carried along;
    // LateUpdate even passes the image as its own place.
    const Vector3 position = placeOfImage.Position();
    const Quaternion rotation = placeOfImage.Rotation();
    mask.SetSize(selection.Size());
    mask.SetLocalPosition(selection.LocalPosition());
    mask.SetRotation(selection.Rotation());
    image.SetPosition(position);
    image.SetRotation(rotation);
}

void CroppingMask::Describe(Description<CroppingMask>& type) {
    type.Name("CroppingMask");
    type.Field("croppingTransformable", &CroppingMask::_croppingTransformable);
    type.Field("imageTransform", &CroppingMask::_imageTransform);
}

void CroppingMask::LateUpdate() {
    if (_croppingTransformable->IsSelected())
        MoveMask(GetRect(), _croppingTransformable->GetRect(), *_imageTransform, *_imageTransform);
}

}  // namespace kestu::screens
