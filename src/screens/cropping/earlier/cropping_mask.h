#pragma once

#include "ui/transformable/transformable.h"

namespace kestu::screens {

/// Lays a mask over its sibling, the selection, and puts the image inside it where `placeOfImage` was before.
void MoveMask(RectTransform& mask, const RectTransform& selection, Transform& image, const Transform& placeOfImage);

/// A mask that follows a transformable while that is selected, over an image of its own that stays where it is.
class CroppingMask final : public Component {
public:
    static void Describe(Description<CroppingMask>& type);

private:
    void LateUpdate() override;

    Ref<ui::Transformable> _croppingTransformable;
    Ref<RectTransform> _imageTransform;
};

}  // namespace kestu::screens
