#pragma once

#include <filesystem>

#include "engine/canvas/raw_image.h"
#include "engine/tasks/task.h"
#include "ui/transformable/transformable.h"

namespace kestu::screens {

/// Crops in main memory, and shows the result and the padded picture in two previews.
class ImageCropper final : public Component {
public:
    static void Describe(Description<ImageCropper>& type);

    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
    }

    void SelectImageFromGallery();
    void SetImage(const std::shared_ptr<Texture>& texture);
    void SetRotation(float degrees);
    void EncapsulateSelection() { _cropSelection->Encapsulate(); }
    void ResetCropping();

    /// As shares of the picture. These three ignore the turn.
    Rect GetCroppedSelectionRect() const;
    std::shared_ptr<Texture> GetCroppedTexture() const;
    void Crop() { _previewOutput->SetTexture(GetCroppedTexture()); }

    /// Its corner is a share of the padded picture, counted from the top left, and its size a share of the picture.
    Rect GetCroppingRect() const;
    /// Previews the selection of the turned picture.
    void Capture();
    /// Previews a blank picture of the selection's size.
    void CaptureImage();

private:
    Task<> LoadImage(std::optional<std::filesystem::path> path);
    void FitToWorkspace();

    Ref<RectTransform> _cropWorkspace, _cropArea, _cropBounds;
    Ref<ui::Transformable> _cropSelection;
    Ref<RawImage> _cropSourceImage, _previewOutput, _previewOutput2;
    Vector2 xy{1};  // Multiplies the corner that `Capture` cuts from.

    std::shared_ptr<Texture> _sourceTexture, _paddedTexture;
};

}  // namespace kestu::screens
