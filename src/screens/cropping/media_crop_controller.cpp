/*
 * Lets a picture be turned beneath a selection, and crops it by rendering. SetImage stores the
 * texture and starts SetupWorkspace, which fits the container and the selection over the following
 * frames. SetRotation turns and resizes the container, and CenterWorkspace slides it once the
 * selection is deselected. Crop lays out a separate canvas like the container, in picture pixels,
 * and has a camera look at just the selection. _containerScale, the picture pixels per unit of the
 * unturned container, ties the two layouts together.
 */
#include "screens/cropping/media_crop_controller.h"

#include "core/utilities/ui_extension.h"
#include "engine/canvas/renderer.h"
#include "screens/cropping/crop_geometry.h"

namespace kestu::screens {

void MediaCropController::Describe(Description<MediaCropController>& type) {
    type.Name("MediaCropController");
    type.Field("viewport", &MediaCropController::_viewport);
    type.Field("container", &MediaCropController::_container);
    type.Field("imageField", &MediaCropController::_imageField);
    type.Field("selection", &MediaCropController::_selection);
    type.Field("rotationSlider", &MediaCropController::_rotationSlider);
    type.Field("captureBackground", &MediaCropController::_captureBackground);
    type.Field("cropCaptureTemplate", &MediaCropController::_cropCaptureTemplate);
    type.Operation("SetRotation", &MediaCropController::SetRotation);
    type.Operation("Clear", &MediaCropController::Clear);
}

void MediaCropController::OnCreate() {
    _selection->OnSelectionStateChanged.Add(this, &MediaCropController::OnSelectionStateChanged);
}

void MediaCropController::OnDestroy() {
    if (_cropCapture) _cropCapture->Owner().Destroy();
}

void MediaCropController::SetImage(std::shared_ptr<Texture> texture,
                                   const ui::TransformableLayoutConstraints& constraints) {
    // Made before Clear runs, which also hides the new capture.
    if (!_cropCapture) _cropCapture = _cropCaptureTemplate.Instantiate();
    Clear();
    _sourceTexture = std::move(texture);
    _imageField->SetTexture(_sourceTexture);
    _cropCapture->ImageField().SetTexture(_sourceTexture);
    _cropContraints = constraints;
    if (Owner().IsActiveInHierarchy()) SetupWorkspace();
}

Routine MediaCropController::SetupWorkspace() {
    co_await NextFrame();  // For the viewport to have its size.
    if (!_sourceTexture) co_return;

    const float aspectRatio = AspectRatioOf(*_sourceTexture);
    const int half = GetDiagonal(_viewport->Size()) / 2;
    // Kept because SetRotation grows the container from this size and not from the last one, so
    // that turns don't add up.
    _originalContainerSize = WithLongerSide(static_cast<float>(half), aspectRatio);
    _container->SetSize(_originalContainerSize);
    _containerScale = static_cast<float>(_sourceTexture->Width()) / _originalContainerSize.x;

    // At two pixels a unit, a minimum of 300 pixels is 150 units, and one of 100 is raised from 50
    // to 64.
    const Vector2 minSize = glm::max(RoundToEven(_cropContraints.minSize / _containerScale), kSmallestSelection);
    _selection->SetConstraints(
        {minSize, glm::floor(_cropContraints.maxSize / _containerScale), _cropContraints.preserveAspectRatio});
    // The selection starts on three quarters of the longer side, 375 of 500, unless the minimum is
    // larger.
    const Axis longer = aspectRatio >= 1 ? Horizontal : Vertical;
    _selection->GetRect().SetSize(
        WithLongerSide(std::max(minSize[longer], 0.75f * _originalContainerSize[longer]), aspectRatio));

    co_await NextFrame();
    _selection->Encapsulate();
}

void MediaCropController::SetRotation(float angle) {
    // The picture turns about the selection, which keeps its place on the screen; so turning back puts both where they
    // were, whether or not the workspace was centred on the selection.
    RectTransform& selection = _selection->GetRect();
    // A centring still under way would go on moving the container after it is placed below.
    _transitionSequence.Kill();
    const Vector3 onScreen = _container->LocalPosition() + _container->LocalRotation() * selection.LocalPosition();

    // How far the turned picture's bounds outgrow it: 500 by 250 turned by 90 has bounds of 250 by
    // 500, a growth of 0.5 and 2. The larger one, 2, makes the container 1000 by 500, which still
    // covers the original frame when turned.
    const Vector2 growth = core::UIExtension::RotateRect(_container->LocalRect(), angle).Size / _container->Size();
    _container->SetLocalEulerAngles({0, 0, angle});
    selection.SetLocalEulerAngles({0, 0, -angle});
    _container->SetSize(std::max(growth.x, growth.y) * _originalContainerSize);
    // Before the container is placed, for the new place depends on where this leaves the
    // selection.
    _selection->Encapsulate();
    _container->SetLocalPosition(onScreen - _container->LocalRotation() * selection.LocalPosition());
}

void MediaCropController::OnSelectionStateChanged(bool selected) {
    if (!selected) CenterWorkspace();
}

void MediaCropController::CenterWorkspace() {
    // With the container turned by 90, a selection at (100, 0) lies at (0, 100) from its middle,
    // so the container goes to (0, -100).
    const Vector3 offset =
        core::UIExtension::RotatePointAroundPivot(_selection->GetRect().LocalPosition(), {}, _container->EulerAngles());
    _transitionSequence.Kill();
    _transitionSequence = Tween::LocalPosition(*_container, -offset, 1).SetEase(TweenEase::InOutQuad);
}

std::shared_ptr<Texture> MediaCropController::Crop() {
    if (!_sourceTexture) return nullptr;
    _selection->Encapsulate();
    _cropCapture->Owner().SetActive(true);

    // Replaced only once RenderSelection has returned; until then the answer is the whole picture.
    std::shared_ptr<Texture> result = _sourceTexture;
    Guarded([&] { result = RenderSelection(); });

    _cropCapture->Camera().Target = nullptr;
    _cropCapture->Camera().Depth = -100;
    _cropCapture->Owner().SetActive(false);
    return result;
}

std::shared_ptr<Texture> MediaCropController::RenderSelection() {
    const Vector2 whole = _container->Size() * _containerScale;
    const Vector2 size = _selection->GetRect().Size() * _containerScale;
    const Vector2 position = _selection->GetRect().AnchoredPosition() * _containerScale;
    Log("{}, {}, {}", ToText(whole), ToText(size), ToText(position));

    RectTransform& canvas = _cropCapture->Canvas().GetRect();
    canvas.SetSize(whole);
    // Only the canvas is turned here, not the camera, so the crop comes out as upright as the
    // selection.
    canvas.SetRotation(_container->Rotation());

    Camera& camera = _cropCapture->Camera();
    // Goes through the turned canvas, so its size and rotation must be set first.
    camera.GetTransform().SetPosition(canvas.ToWorld({position, -10}));
    camera.Aspect = size.x / size.y;
    camera.OrthographicSize = size.y / 2;
    camera.Depth = 100;
    // An opaque background is left out, and the result then has no alpha.
    const bool keepsAlpha = _captureBackground.A < 1;
    camera.Background = keepsAlpha ? std::optional(_captureBackground) : std::nullopt;
    // The smallest selection is a whole number of units, and may fall a pixel or two short of the minimum.
    camera.Target = std::make_shared<RenderTexture>(Vector2Int(glm::max(size, glm::ceil(_cropContraints.minSize))));
    Renderer::Current().Render(camera);

    auto result = std::make_shared<Texture>(camera.Target->ReadPixels(),
                                            TextureOptions{.Readable = false, .HasAlpha = keepsAlpha});
    Log("Crop Result: {} x {}", result->Width(), result->Height());
    return result;
}

void MediaCropController::Clear() {
    _sourceTexture = nullptr;
    _imageField->SetTexture(nullptr);
    if (_cropCapture) {
        _cropCapture->ImageField().SetTexture(nullptr);
        _cropCapture->Owner().SetActive(false);
    }
    // Before the reset, or the running tween would move the container off again.
    _transitionSequence.Kill();
    for (RectTransform* rect : {&*_container, &_selection->GetRect()}) {
        rect->SetLocalPosition({});
        rect->SetLocalEulerAngles({});
    }
    _rotationSlider->SetValueSilently(0);
}

}  // namespace kestu::screens
