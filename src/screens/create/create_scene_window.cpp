/*
 * Runs the form in which a user picks a picture and gets a scene built on it. A picture from the
 * camera or gallery is loaded, checked for size and shown, and may then be cropped. Saving uploads
 * a reduced copy as a trigger, waits for its processing, and then either refuses it or creates the
 * scene and opens it in the composer. The form counts as valid as long as _triggerImage is set,
 * and the buttons, the placeholder and the fading all follow from that. While a load or an upload
 * runs, SetProcessing keeps the form locked.
 */
#include "screens/create/create_scene_window.h"

#include "composer/api/edit_scene_window_properties.h"
#include "core/managers/app_manager.h"
#include "core/managers/service_manager.h"
#include "core/utilities/texture_utilities.h"
#include "engine/tasks/or_empty.h"
#include "engine/tasks/wait.h"
#include "platform/media_files.h"
#include "screens/cropping/media_cropping_window.h"
#include "screens/media/permission_dialogs.h"

namespace kestu::screens {
namespace {

using content::VuforiaProcessingStatus::Processing;
using core::AppManager;
using core::ServiceManager;
using core::ViewRequest;

// Both the text that the form opens with and the name used if the user clears the field.
constexpr const char* kUntitled = "Untitled Scene";
// The picture is loaded at up to the first limit, which leaves a crop more detail to work with,
// and is reduced to the second just before the upload.
constexpr int kMaxPickedSide = 1280, kMaxUploadedSide = 640;
// The width of the scene's first area. Its height follows from the picture's proportions.
constexpr float kTriggerWidth = 300;
// A picture is checked in a second or so; past half a minute the composer goes on watching it.
constexpr float kCheckSeconds = 0.5f;
// At 0.5 seconds each, 60 checks make 30 seconds of pauses, with the time of the requests on top.
constexpr int kMostChecks = 60;

}  // namespace

// Nothing in this class assigns these fields, and they are reached by the names given here, so a
// name must change together with whatever refers to it.
void CreateSceneWindow::Describe(Description<CreateSceneWindow>& type) {
    type.Name("CreateSceneWindow").Extends<WindowBehaviour>();
    type.Field("composerConfig", &CreateSceneWindow::_composerConfig);
    type.Field("formCanvasGroup", &CreateSceneWindow::_formCanvasGroup);
    type.Field("sceneNameField", &CreateSceneWindow::_sceneNameField);
    type.Field("triggerImageField", &CreateSceneWindow::_triggerImageField);
    type.Field("placeholder", &CreateSceneWindow::_placeholder);
    type.Field("cropButton", &CreateSceneWindow::_cropButton);
    type.Field("submitButton", &CreateSceneWindow::_submitButton);
    type.Field("progressIndicator", &CreateSceneWindow::_progressIndicator);
    type.Operation("AddImageFromCamera", &CreateSceneWindow::AddImageFromCamera);
    type.Operation("AddImageFromGallery", &CreateSceneWindow::AddImageFromGallery);
    type.Operation("CropTriggerImage", &CreateSceneWindow::CropTriggerImage);
    type.Operation("SaveTrigger", &CreateSceneWindow::SaveTrigger);
    type.Operation("OnSceneNameEditedHandler", &CreateSceneWindow::OnSceneNameEditedHandler);
}

std::shared_ptr<Texture> CreateSceneWindow::GetOrientatedTexture(const std::shared_ptr<Texture>& texture,
                                                                 ImageOrientation orientation) {
    // The other orientations get the same texture back, not a copy.
    if (orientation != ImageOrientation::Rotate90 && orientation != ImageOrientation::Rotate270) return texture;
    return core::TextureUtilities::TextureRotate(texture, orientation == ImageOrientation::Rotate90);
}

// Without restrictions in the configuration, a picture needs at least 300 pixels on each side.
Vector2 CreateSceneWindow::MinTriggerSize() const {
    return _composerConfig->UseRestrictions() ? _composerConfig->Restrictions().MinTriggerSize : Vector2(300);
}

// Starts every opening with an empty form. It also unlocks a form that an earlier upload left
// busy, since a successful one does not unlock it.
void CreateSceneWindow::OnShowRequested() {
    _sceneNameField->SetText(kUntitled);
    _selectedImage = nullptr;
    ShowTriggerImage(nullptr);
    SetProcessing(false);
}

void CreateSceneWindow::AddImageFromCamera() {
    ExplainCameraAnswer(platform::CameraCapture::Current().TakePicture({this, &CreateSceneWindow::LoadPhoto}));
}

void CreateSceneWindow::AddImageFromGallery() {
    const auto picked = [this](const std::optional<std::filesystem::path>& path) {
        Log("Image path: {}", path.value_or("").string());
        LoadImage(path);
    };
    ExplainGalleryAnswer(platform::Gallery::Current().Pick({this, picked}, "Select an image", "image/*"));
}

// A photo takes the same path as a gallery picture. LoadImage is not awaited here, and the
// orientation is read only for the log.
Routine CreateSceneWindow::LoadPhoto(std::optional<std::filesystem::path> path) {
    if (!path) co_return;
    LoadImage(path);
    Log("{}", EnumName((co_await platform::GetImageProperties(*path)).Orientation));
}

Routine CreateSceneWindow::LoadImage(std::optional<std::filesystem::path> path) {
    if (!path) co_return;
    SetProcessing(true);
    const auto texture = co_await platform::LoadImageAtPath(*path, kMaxPickedSide);
    // Comes before the test for a missing texture, so that the form is unlocked whether or not the
    // picture could be read.
    SetProcessing(false);
    if (!texture) {
        // Else the file dialog would close on nothing, and only the log would say why.
        AppManager::SetView(ViewRequest::ConfirmationDialog(
            "Trigger Image Error", "The file selected could not be read as a picture. Choose a JPEG or PNG image."));
        co_return;
    }
    Log("Texture: {}x{}", texture->Width(), texture->Height());
    // The source for cropping changes only if the picture is accepted. After a refusal, the
    // earlier picture and its uncropped source both stay.
    if (SetTriggerImage(texture)) _selectedImage = texture;
}

bool CreateSceneWindow::SetTriggerImage(const std::shared_ptr<Texture>& texture) {
    const Vector2 least = MinTriggerSize();
    // One short side is enough to refuse: with a minimum of 300x300, a picture of 1000x200 fails,
    // while one of exactly 300x300 passes.
    if (glm::any(glm::lessThan(Vector2(texture->Size()), least))) {
        AppManager::SetView(ViewRequest::ConfirmationDialog(
            "Trigger Image Error", fmt::format("The image selected is too small ({}x{}). Minimum image size is {}x{}.",
                                               texture->Width(), texture->Height(), least.x, least.y)));
        return false;
    }
    ShowTriggerImage(texture);
    return true;
}

void CreateSceneWindow::ShowTriggerImage(const std::shared_ptr<Texture>& texture) {
    // Set first, because IsFormValid reads it and the lines below depend on the answer. Null
    // empties the form: the placeholder appears, the crop button goes and submitting is disabled.
    _triggerImage = texture;
    _triggerImageField->SetTexture(texture);
    _cropButton->Owner().SetActive(IsFormValid());
    _placeholder->SetActive(!IsFormValid());
    _submitButton->SetInteractable(IsFormValid());
}

void CreateSceneWindow::CropTriggerImage() {
    if (!_triggerImage) return;
    // The crop window gets the same minimum size that SetTriggerImage checks, so both apply one
    // rule.
    const auto properties = std::make_shared<MediaCroppingWindowProperties>(
        _selectedImage, ui::TransformableLayoutConstraints{.minSize = MinTriggerSize()},
        MediaCroppingWindowProperties::CropCallback(this, &CreateSceneWindow::OnTriggerImageCroppedHandler));
    AppManager::SetView(ViewRequest::Open("MediaCroppingWindow", properties));
}

void CreateSceneWindow::OnTriggerImageCroppedHandler(const std::shared_ptr<Texture>& texture) {
    // Without a texture the current picture stays. A crop replaces only the picture shown, so the
    // next crop can again reach the parts cut off by this one.
    if (texture) SetTriggerImage(texture);
}

// Each early exit after the upload has begun goes through Fail, which unlocks the form. If all
// goes well, the form stays locked until it is next shown.
Task<> CreateSceneWindow::CreateTrigger() {
    if (!IsFormValid()) co_return;
    // Taken now: the form is reset if the user leaves and comes back while the upload runs.
    const std::string name = _sceneNameField->Text().empty() ? kUntitled : _sceneNameField->Text();
    // This local pointer keeps the picture alive and unchanged for the upload, even if the form is
    // given another one meanwhile.
    auto image = _triggerImage;

    SetProcessing(true);
    co_await NextFrame();  // For the ring to show first.
    image = core::TextureUtilities::TextureClamp(image, kMaxUploadedSide);
    // Gives the ring another frame between reducing the picture and starting the upload.
    co_await NextFrame();
    const auto uploaded = co_await OrEmpty(ServiceManager::GetService<content::ITriggerService>()->Add(image));
    if (!uploaded) co_return Fail("Trigger Image Error", "Failed to create trigger");
    // A scene made on another user's published picture would never be shown by it, so the user hears of that first.
    const auto trigger = co_await AfterProcessing(uploaded);
    // Asked of the record that came back from AfterProcessing, not of the one returned by the
    // upload, which may still have been in processing.
    if (trigger->IsHeldByAnother()) co_return RefuseCopy(trigger);
    // Of the size, only the proportions matter there, so the reduced picture serves as well as the
    // full one.
    CreateScene(trigger, name, image->Size());
}

// A record that is not in processing is returned at once. Otherwise each round waits first and
// then asks: if processing ends after 1.2 seconds, the third check, at about 1.5, sees it.
Task<std::shared_ptr<content::Trigger>> CreateSceneWindow::AfterProcessing(std::shared_ptr<content::Trigger> trigger) {
    auto& triggers = *ServiceManager::GetService<content::ITriggerService>();
    for (int check = 0; check < kMostChecks && trigger->VuforiaProcessingStatus == Processing; ++check) {
        co_await Delay(kCheckSeconds);
        auto checked = co_await OrEmpty(triggers.GetById(trigger->Id));
        // A failed lookup ends the waiting but is not treated as an error; the last record
        // received is returned.
        if (!checked) break;
        trigger = std::move(checked);
    }
    co_return trigger;
}

void CreateSceneWindow::RefuseCopy(std::shared_ptr<content::Trigger> trigger) {
    // No scene refers to it, so kept it would only be clutter.
    OrEmpty(ServiceManager::GetService<content::ITriggerService>()->Remove(std::move(trigger)));
    // Both pictures go, so that the refused one can be neither submitted nor cropped again. The
    // scene name stays as typed.
    _selectedImage = nullptr;
    ShowTriggerImage(nullptr);
    Fail("Picture Already Used", "This picture is already used by another published scene. Choose another picture.",
         "Choose Another");
}

Task<> CreateSceneWindow::CreateScene(std::shared_ptr<content::Trigger> trigger, std::string name, Vector2 imageSize) {
    const auto scene = std::make_shared<content::Scene>(std::move(name), *trigger);
    // Gives the scene an area with the picture's proportions: 640x480 becomes 300 wide and 300 *
    // 480 / 640 = 225 high.
    scene->Data->Areas.push_back(
        std::make_shared<content::AreaData>(Vector3(kTriggerWidth, kTriggerWidth * imageSize.y / imageSize.x, 0)));
    const auto created = co_await OrEmpty(ServiceManager::GetService<content::ISceneService>()->Add(scene));
    if (!created) co_return Fail("Scene Creation Error", "Failed to create scene.");
    // Opens the record that the service returned, not the local one that was sent to it.
    composer::OpenInComposer(created, true);
}

void CreateSceneWindow::Fail(std::string title, std::string message, std::string answer) {
    // Unlocks the form before the dialog opens, so that the user can try again after closing it.
    SetProcessing(false);
    AppManager::SetView(
        ViewRequest::ConfirmationDialog(std::move(title), std::move(message), {}, {}, std::move(answer)));
}

// The placeholder shows only when the form is idle and has no picture. A picture is dimmed to half
// while busy and brought back afterwards; without one there is nothing to fade. Callers that
// change _triggerImage do so before calling this, as it reads IsFormValid.
void CreateSceneWindow::SetProcessing(bool busy) {
    _progressIndicator->Owner().SetActive(busy);
    _placeholder->SetActive(!busy && !IsFormValid());
    if (IsFormValid()) _triggerImageField->FadeImage(busy ? 0.5f : 1, 0.5f);
    _formCanvasGroup->SetInteractable(!busy);
    _formCanvasGroup->SetBlocksInput(!busy);
}

}  // namespace kestu::screens
