/*
 * Shows a picked or given picture with a selection over it, and cuts from it in two ways. SetImage
 * keeps a readable source and a padded copy, then FitToWorkspace sizes the workspace like the copy
 * and the area like the source, and ResetCropping centres the selection. Crop cuts straight from
 * the picture. Capture turns the padded copy as the area is turned, and cuts the selection from
 * that, with GetCroppingRect translating the layout into shares.
 */
#include "screens/cropping/earlier/image_cropper.h"

#include "core/utilities/texture_utilities.h"
#include "core/utilities/utilities.h"
#include "engine/data/description.h"
#include "platform/capture.h"
#include "platform/media_files.h"
#include "screens/cropping/crop_geometry.h"
#include "screens/cropping/earlier/pixel_cropping.h"

namespace kestu::screens {
namespace {

constexpr const char* kDiagonalLog = "Get Diagonal (Pyth)";

void ShowAtPixelSize(RawImage& preview, const std::shared_ptr<Texture>& texture) {
    preview.SetTexture(texture);
    preview.GetRect().SetSize(texture->Size());
}

std::string ToText(const Rect& rect) {
    return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", rect.Min.x, rect.Min.y, rect.Width(),
                       rect.Height());
}

}  // namespace

void ImageCropper::Describe(Description<ImageCropper>& type) {
    type.Name("ImageCropper");
    type.Field("cropWorkspace", &ImageCropper::_cropWorkspace);
    type.Field("cropArea", &ImageCropper::_cropArea);
    type.Field("cropBounds", &ImageCropper::_cropBounds);
    type.Field("cropSelection", &ImageCropper::_cropSelection);
    type.Field("cropSourceImage", &ImageCropper::_cropSourceImage);
    type.Field("previewOutput", &ImageCropper::_previewOutput);
    type.Field("previewOutput2", &ImageCropper::_previewOutput2);
    type.Field("xy", &ImageCropper::xy);
    type.Operation("SelectImageFromGallery", &ImageCropper::SelectImageFromGallery);
    type.Operation("SetImage", &ImageCropper::SetImage);
    type.Operation("SetRotation", &ImageCropper::SetRotation);
    type.Operation("EncapsulateSelection", &ImageCropper::EncapsulateSelection);
    type.Operation("ResetCropping", &ImageCropper::ResetCropping);
    type.Operation("Crop", &ImageCropper::Crop);
    type.Operation("Capture", &ImageCropper::Capture);
    type.Operation("CaptureImage", &ImageCropper::CaptureImage);
}

void ImageCropper::SelectImageFromGallery() {
    platform::Gallery::Current().Pick({this, &ImageCropper::LoadImage}, "Select an image", "image/*");
}

Task<> ImageCropper::LoadImage(std::optional<std::filesystem::path> path) {
    Log("Image path: {}", path.value_or("").string());
    // Without a path, or when the file gives no texture, the picture before it stays.
    if (!path) co_return;
    if (const auto texture = co_await platform::LoadImageAtPath(*path, 1024)) SetImage(texture);
}

void ImageCropper::SetImage(const std::shared_ptr<Texture>& texture) {
    if (!texture) return;
    const auto source = core::TextureUtilities::GetReadableTexture(texture);
    const Vector2Int paddedSize = PaddedSize(*source, GetDiagonal(source->Size(), kDiagonalLog));
    const Vector2 margin = 1.f - Vector2(source->Size()) / Vector2(paddedSize);
    Log("Padding Scaling:  {}, {}", margin.x, margin.y);
    _paddedTexture = std::make_shared<Texture>(Padded(source->Pixels(), paddedSize), TextureOptions{.Mipmaps = false});
    // Set after the padding, which throws for a picture that is too narrow; the earlier source and
    // padded copy then still belong together.
    _sourceTexture = source;

    _cropSourceImage->SetTexture(_sourceTexture);
    ShowAtPixelSize(*_previewOutput2, _paddedTexture);
    FitToWorkspace();
}

void ImageCropper::FitToWorkspace() {
    // Measured on the parent, for the workspace itself is resized below and would give another
    // answer next time. A parent of 600 by 800 gives 500.
    const int half = GetDiagonal(_cropWorkspace->Owner().Parent()->GetRect().Size(), kDiagonalLog) / 2;
    Log("Max: {}", half);
    const Vector2 area = WithLongerSide(static_cast<float>(half), AspectRatioOf(*_sourceTexture));
    // With an area 375 wide and a picture of 300 pixels padded to 500, the workspace is 625 wide,
    // so one pixel takes the same room in both.
    _cropWorkspace->SetSize(area * Vector2(_paddedTexture->Size()).x / Vector2(_sourceTexture->Size()).x);
    _cropArea->SetSize(area);
    _cropBounds->SetSize(area);
    Log("Workspace: {}, Area: {}, Bounds: {}, Texture: {}, {}", screens::ToText(_cropWorkspace->Size()),
        screens::ToText(area), screens::ToText(area), _sourceTexture->Width(), _sourceTexture->Height());
    ResetCropping();
}

void ImageCropper::SetRotation(float degrees) {
    _cropArea->SetLocalEulerAngles({0, 0, degrees});
    _cropSelection->GetRect().SetLocalEulerAngles({0, 0, -degrees});
    EncapsulateSelection();
}

void ImageCropper::ResetCropping() {
    SetRotation(0);
    // After SetRotation, so that the selection ends in the middle wherever Encapsulate has put it.
    // Its size is not reset.
    _cropSelection->GetRect().SetLocalPosition({});
}

Rect ImageCropper::GetCroppedSelectionRect() const {
    return ShareOf(_cropSelection->GetRect(), _cropArea->Size());
}

std::shared_ptr<Texture> ImageCropper::GetCroppedTexture() const {
    if (!_cropSourceImage->GetTexture()) return nullptr;
    const auto source = core::TextureUtilities::GetReadableTexture(_cropSourceImage->GetTexture());
    const Rect share = GetCroppedSelectionRect();
    return CutOut(source->Pixels(), share.Min * Vector2(source->Size()), share.Size * Vector2(source->Size()));
}

Rect ImageCropper::GetCroppingRect() const {
    Log("Workspace: {0} > {0}", screens::ToText(_cropWorkspace->Size()));
    const RectTransform& selection = _cropSelection->GetRect();
    // Counted from the top, y changes sign and so does the sense of the turn. A selection at (10,
    // 20) in an area turned by 90 lies at (-20, 10): flipped to (10, -20) and turned by -90 it
    // gives (-20, -10), the same place.
    const Vector2 downwards = Vector2(selection.LocalPosition()) * Vector2(1, -1);
    const Vector2 origin =
        core::Utilities::RotateByDegrees(downwards, -_cropArea->LocalEulerAngles().z) + selection.LocalRect().Min;
    Log("Selection Origin: {}", screens::ToText(origin));
    return {ShareOf(origin, _cropWorkspace->Size()), selection.Size() / _cropBounds->Size()};
}

void ImageCropper::Capture() {
    if (!_sourceTexture) return;
    const Rect share = GetCroppingRect();
    Log("Selection Ratio (Workspace): {}", ToText(share));
    const Vector2 paddedSize = _paddedTexture->Size();
    // Two scales meet here: the corner counts in padded pixels and the size in picture pixels, so
    // a selection 0.2 wide on a picture of 1000 is 200 wide.
    const Rect block{glm::floor(share.Min * paddedSize * xy), glm::floor(share.Size * Vector2(_sourceTexture->Size()))};
    Log("Rect: {}", ToText(block));

    const auto turned =
        std::make_shared<Texture>(TurnedLike(_paddedTexture->Pixels(), *_cropArea), TextureOptions{.Mipmaps = false});
    // The block counts from the top and the bitmap's rows from the bottom. In 500 rows, a block of
    // 150 that starts at 100 ends at 250, and is cut from row 250.
    const auto cropped = CutOut(turned->Pixels(), {block.Min.x, paddedSize.y - block.Max().y}, block.Size);
    ShowAtPixelSize(*_previewOutput, cropped);
    ShowAtPixelSize(*_previewOutput2, turned);
    Log("Texture: {}x {}, Cropped: {}x{}", turned->Width(), turned->Height(), cropped->Width(), cropped->Height());
}

void ImageCropper::CaptureImage() {
    // In layout units, not picture pixels, with fractions dropped; a flat selection still gets one
    // pixel.
    const Vector2Int size = glm::max(_cropSelection->GetRect().Size(), 1.f);
    _previewOutput->SetTexture(std::make_shared<Texture>(Bitmap(size.x, size.y), TextureOptions{.HasAlpha = false}));
}

}  // namespace kestu::screens
