#pragma once

#include "content/services/services.h"
#include "core/configuration/kestu_composer_configuration.h"
#include "engine/controls/button.h"
#include "engine/controls/input_field.h"
#include "engine/image/photo.h"
#include "engine/scene/routine.h"
#include "screens/images/image_field_controller.h"
#include "ui/indicators/radial_progress_indicator.h"
#include "ui/views/view_behaviour.h"

namespace kestu::screens {

/// Takes a trigger image, uploads it, makes a scene for it and opens that in the composer.
class CreateSceneWindow final : public ui::WindowBehaviour<> {
public:
    static void Describe(Description<CreateSceneWindow>& type);

    /// Undoes a quarter turn, and leaves every other orientation as it is.
    static std::shared_ptr<Texture> GetOrientatedTexture(const std::shared_ptr<Texture>& texture,
                                                         ImageOrientation orientation);

    /// In pixels.
    Vector2 MinTriggerSize() const;
    bool IsFormValid() const { return _triggerImage != nullptr; }

    void AddImageFromCamera();
    void AddImageFromGallery();
    void CropTriggerImage();
    void SaveTrigger() { CreateTrigger(); }
    void OnSceneNameEditedHandler() { _submitButton->SetInteractable(IsFormValid()); }

private:
    void OnShowRequested() override;

    Routine LoadPhoto(std::optional<std::filesystem::path> path);
    Routine LoadImage(std::optional<std::filesystem::path> path);
    /// Refuses one that is too small.
    bool SetTriggerImage(const std::shared_ptr<Texture>& texture);
    void ShowTriggerImage(const std::shared_ptr<Texture>& texture);
    void OnTriggerImageCroppedHandler(const std::shared_ptr<Texture>& texture);

    Task<> CreateTrigger();
    /// Its record once the picture has been checked, or as it last stood if that takes too long.
    Task<std::shared_ptr<content::Trigger>> AfterProcessing(std::shared_ptr<content::Trigger> trigger);
    /// Its picture is another user's: back to choosing one.
    void RefuseCopy(std::shared_ptr<content::Trigger> trigger);
    Task<> CreateScene(std::shared_ptr<content::Trigger> trigger, std::string name, Vector2 imageSize);
    void Fail(std::string title, std::string message, std::string answer = {});
    void SetProcessing(bool busy);

    Ref<core::KestuComposerConfiguration> _composerConfig;
    Ref<CanvasGroup> _formCanvasGroup;
    Ref<InputField> _sceneNameField;
    Ref<ImageFieldController> _triggerImageField;
    Ref<SceneObject> _placeholder;
    Ref<Button> _cropButton, _submitButton;
    Ref<ui::RadialProgressIndicator> _progressIndicator;

    std::shared_ptr<Texture> _triggerImage;
    std::shared_ptr<Texture> _selectedImage;  // Uncropped: every crop starts from it.
};

}  // namespace kestu::screens
