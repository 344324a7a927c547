/*
 * Lets a selection be placed over a turnable picture, and cuts it from the pixels. SetImage keeps
 * a readable copy and leaves the layout to SetupWorkspace, which waits for the end of a frame,
 * sizes the container like the padded picture and the target like the picture itself, then calls
 * ResetCropping. Turning the target or changing the selection moves the mask after it.
 * GetCroppedTexture reads the layout back as shares, so it needs SetupWorkspace to have run for
 * the present picture.
 */
#include "screens/cropping/earlier/image_crop_controller.h"

#include "core/utilities/texture_utilities.h"
#include "core/utilities/utilities.h"
#include "engine/data/description.h"
#include "screens/cropping/crop_geometry.h"
#include "screens/cropping/earlier/cropping_mask.h"
#include "screens/cropping/earlier/pixel_cropping.h"

namespace kestu::screens {

void ImageCropController::Describe(Description<ImageCropController>& type) {
    type.Name("ImageCropController");
    type.Field("workspace", &ImageCropController::_workspace);
    type.Field("container", &ImageCropController::_container);
    type.Field("target", &ImageCropController::_target);
    type.Field("cropSelection", &ImageCropController::_cropSelection);
    type.Field("sourceImageField", &ImageCropController::_sourceImageField);
    type.Field("maskTransform", &ImageCropController::_maskTransform);
    type.Field("maskImageTransform", &ImageCropController::_maskImageTransform);
    type.Field("maskImageField", &ImageCropController::_maskImageField);
    type.Field("rotationSlider", &ImageCropController::_rotationSlider);
    type.Operation("SetImage", &ImageCropController::SetImage);
    type.Operation("SetRotation", &ImageCropController::SetRotation);
    type.Operation("EncapsulateSelection", &ImageCropController::EncapsulateSelection);
    type.Operation("ResetCropping", &ImageCropController::ResetCropping);
    type.Operation("Clear", &ImageCropController::Clear);
}

void ImageCropController::SetImage(const std::shared_ptr<Texture>& texture,
                                   const ui::TransformableLayoutConstraints& constraints) {
    // Comes before the null check, so a null texture empties the view.
    Clear();
    if (!texture) return;
    Log("ImageCropperingController -> SetImage: {}x{}", texture->Width(), texture->Height());
    _cropContraints = constraints;
    _sourceTexture = core::TextureUtilities::GetReadableTexture(texture);
    // A 300 by 400 picture has a diagonal of 500 and gets 500 by 666.67, room for it at any angle.
    _paddedDimensions = PaddedSize(*_sourceTexture, GetDiagonal(_sourceTexture->Size()));
    _sourceImageField->SetTexture(_sourceTexture);
    _maskImageField->SetTexture(_sourceTexture);
    _workspaceLayoutUpdateRequired = true;
    // While inactive the flag stays set, and OnEnable does the layout later.
    if (Owner().IsActiveInHierarchy()) SetupWorkspace();
}

void ImageCropController::OnEnable() {
    if (_workspaceLayoutUpdateRequired) SetupWorkspace();
}

Routine ImageCropController::SetupWorkspace() {
    co_await EndOfFrame();
    // Clear may have run during the wait.
    if (!_sourceTexture) co_return;
    _workspaceLayoutUpdateRequired = false;

    const auto width = static_cast<float>(_sourceTexture->Width());
    const float paddedScale = _paddedDimensions.x / width;
    Log("TextureScale: {}", paddedScale);
    const int half = GetDiagonal(_workspace->Size()) / 2 + 64;
    const Vector2 target = WithLongerSide(static_cast<float>(half), AspectRatioOf(*_sourceTexture));
    // The padded picture has the picture's proportions, so the ratio of the widths serves for both
    // axes.
    _container->SetSize(target * paddedScale);
    _target->SetSize(target);
    _maskImageTransform->SetSize(target);

    // Picture pixels per unit of layout: a picture 1256 wide on a target 314 wide gives 4, and a
    // maximum of 1000 pixels becomes 250 units. A maximum of zero stays zero, which ResetCropping
    // takes as no limit.
    const float scale = width / target.x;
    _cropSelection->SetConstraints({glm::max(RoundToEven(_cropContraints.minSize / scale) + 2.f, kSmallestSelection),
                                    glm::floor(_cropContraints.maxSize / scale), _cropContraints.preserveAspectRatio});
    ResetCropping();
    Log("ImageCropController - SetupWorkspace: Workspace {}, Container {}, Target {}.  Texture Scale {}",
        ToText(_workspace->Size()), ToText(_container->Size()), ToText(target), paddedScale);
}

void ImageCropController::ResetCropping() {
    RectTransform& selection = _cropSelection->GetRect();
    _target->SetLocalEulerAngles({});
    selection.SetLocalEulerAngles({});
    selection.SetLocalPosition({});

    Vector2 limit = _target->Size();
    for (const Axis axis : {Horizontal, Vertical}) {
        if (_cropSelection->Constraints().maxSize[axis] != 0)
            limit[axis] = std::min(limit[axis], _cropContraints.maxSize[axis]);
    }
    if (_cropContraints.preserveAspectRatio) {
        const float ratio = selection.Size().x / selection.Size().y;
        return selection.SetSize(WithLongerSide(ratio >= 1 ? limit.x : limit.y, ratio));
    }

    // A square on the target's shorter side: 157 for a target of 314 by 157 that no maximum
    // limits.
    selection.SetSize(Vector2(std::floor(_target->Size().x > _target->Size().y ? limit.y : limit.x)));
    _cropSelection->Owner().SetActive(true);
    UpdateMask();
    _cropSelection->SetIsSelected(true);
}

void ImageCropController::SetRotation(float angle) {
    _target->SetLocalEulerAngles({0, 0, angle});
    // The selection turns with the target, so the opposite angle keeps it upright. The mask comes
    // last because it copies where Encapsulate leaves the selection.
    _cropSelection->GetRect().SetLocalEulerAngles({0, 0, -angle});
    EncapsulateSelection();
    UpdateMask();
}

void ImageCropController::LateUpdate() {
    if (_cropSelection->GetRect().HasChanged()) UpdateMask();
}

void ImageCropController::UpdateMask() {
    MoveMask(*_maskTransform, _cropSelection->GetRect(), *_maskImageTransform, *_target);
}

Rect ImageCropController::GetCropSelectionRect() const {
    const RectTransform& selection = _cropSelection->GetRect();
    // The selection is carried round with the picture.
    const Vector2 centre = core::Utilities::RotateByDegrees(selection.LocalPosition(), _target->LocalEulerAngles().z);
    // The container stands for the padded picture: a corner 125 left of the middle of a container
    // 500 wide is at 0.25.
    return {ShareOf(centre + selection.LocalRect().Min, _container->Size()), selection.Size() / _target->Size()};
}

std::shared_ptr<Texture> ImageCropController::GetCroppedTexture() {
    if (!_sourceTexture) return nullptr;
    // Kept until Clear. A later crop turns these unturned pixels afresh, so the turns don't add
    // up.
    if (_paddedTexture.Empty()) _paddedTexture = Padded(_sourceTexture->Pixels(), _paddedDimensions);
    const Rect share = GetCropSelectionRect();
    // The padded size may have a fraction, 666.67 say, while the bitmap has whole pixels, so the
    // corner is counted on the floored size.
    return CutOut(TurnedLike(_paddedTexture, *_target), share.Min * glm::floor(_paddedDimensions),
                  share.Size * Vector2(_sourceTexture->Size()));
}

void ImageCropController::Clear() {
    _sourceTexture = nullptr;
    _paddedTexture = {};
    _sourceImageField->SetTexture(nullptr);
    _maskImageField->SetTexture(nullptr);
    _rotationSlider->SetValue(0);
}

}  // namespace kestu::screens
