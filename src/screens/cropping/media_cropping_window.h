#pragma once

#include "screens/cropping/media_crop_controller.h"
#include "ui/views/view_behaviour.h"

namespace kestu::screens {

class MediaCroppingWindowProperties final : public ui::WindowProperties {
public:
    using CropCallback = Callback<std::shared_ptr<engine::Texture>>;

    MediaCroppingWindowProperties() = default;
    MediaCroppingWindowProperties(std::shared_ptr<engine::Texture> texture,
                                  const ui::TransformableLayoutConstraints& constraints,
                                  CropCallback onCroppingFinished)
        : Texture(std::move(texture)), Constraints(constraints), OnCroppingFinished(std::move(onCroppingFinished)) {}

    std::shared_ptr<engine::Texture> Texture;
    /// In the texture's pixels.
    ui::TransformableLayoutConstraints Constraints;
    /// Gets null if the window closes without a crop.
    CropCallback OnCroppingFinished;
};

class MediaCroppingWindow final : public ui::WindowBehaviour<MediaCroppingWindowProperties> {
public:
    static void Describe(Description<MediaCroppingWindow>& type);

    void ConfirmCropping();

private:
    void OnShowRequested() override;
    void OnCloseRequested() override;
    void OnDisable() override { _cropController->Clear(); }

    Ref<MediaCropController> _cropController;
};

}  // namespace kestu::screens
