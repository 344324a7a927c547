/*
 * Takes one file from the camera or the gallery through to the content service. Both sources
 * answer through SelectFile, which stores the path and starts UploadMedia. An image is sent
 * directly, while a video first gets a thumbnail and a compressed copy in PrepareVideo. Both
 * uploads end in FinishUpload, which raises OnContentUploaded or offers a retry. BeginWork locks
 * the two button groups and shows the progress dialog, and EndWork undoes both.
 */
#include "screens/media/media_creation_controller.h"

#include "content/services/services.h"
#include "core/managers/app_manager.h"
#include "core/managers/service_manager.h"
#include "core/utilities/texture_utilities.h"
#include "engine/tasks/background.h"
#include "platform/media_files.h"
#include "screens/compression/video_compressor.h"
#include "screens/media/permission_dialogs.h"
#include "ui/dialogs/progress_dialog_window.h"

namespace kestu::screens {
namespace {

using content::ContentType;
using core::AppManager;
using core::ViewRequest;
using core::TextureUtilities::CreateBase64Thumbnail;

// The image limit applies to camera pictures, loaded images and video thumbnails alike; the
// seconds go to the camera's video recorder.
constexpr int kMaxImageSize = 1024, kMaxVideoSeconds = 30;

content::IContentService& Service() {
    return *core::ServiceManager::GetService<content::IContentService>();
}

// The lambda owns a share of the texture, which keeps it alive until the background work has read
// its pixels. The texture must have been loaded as readable.
Task<std::string> ThumbnailOf(std::shared_ptr<Texture> readable) {
    return RunInBackground([readable = std::move(readable)] { return CreateBase64Thumbnail(readable->Pixels()); });
}

Task<std::shared_ptr<content::Content>> SendImage(std::filesystem::path file) {
    // It is never drawn, and a round trip through the graphics processor would stall a frame.
    const auto texture = co_await platform::LoadImageAtPath(file, kMaxImageSize, {.Readable = true});
    // Thrown rather than returned, because FinishUpload shows the text of an exception in its
    // failure dialog.
    if (!texture) throw std::runtime_error("The file couldn't be read as a JPEG or PNG image.");
    const std::string type = (co_await platform::GetImageProperties(file)).MimeType;
    // JPEG has no alpha channel. Every other type keeps its alpha, an unrecognised or empty one
    // included: "image/png" gives true.
    const bool preserveAlpha = type != "image/jpeg" && type != "image/jpg";
    const std::string thumbnail = co_await ThumbnailOf(texture);
    co_return co_await Service().AddImage(texture, preserveAlpha, thumbnail);
}

}  // namespace

void MediaCreationController::Describe(Description<MediaCreationController>& type) {
    type.Name("MediaCreationController");
    type.Field("selectionGroup", &MediaCreationController::_selectionGroup);
    type.Field("confirmationGroup", &MediaCreationController::_confirmationGroup);
    type.Field("selectTextLabel", &MediaCreationController::_selectTextLabel);
    type.Field("imageField", &MediaCreationController::_imageField);
    type.Field("radialProgressIndicator", &MediaCreationController::_radialProgressIndicator);
    type.Operation("CaptureMediaFromCamera", &MediaCreationController::CaptureMediaFromCamera);
    type.Operation("SelectMediaFromDevice", &MediaCreationController::SelectMediaFromDevice);
    type.Operation("PromptForPermission", &MediaCreationController::PromptForPermission);
    type.Operation("UploadMedia", &MediaCreationController::UploadMedia);
    type.Operation("CancelSelection", &MediaCreationController::CancelSelection);
    type.Operation("SelectMedia", &MediaCreationController::SelectMedia);
}

void MediaCreationController::SetContentType(ContentType type) {
    _contentType = type;
    _selectTextLabel->SetText(fmt::format("Select {} from your device or use your camera to capture a new one.",
                                          type == ContentType::Video ? "a video" : "an image"));
}

void MediaCreationController::CaptureMediaFromCamera() {
    using platform::CameraCapture;
    const platform::PathCallback select{this, &MediaCreationController::SelectFile};
    // The return value of the camera call goes to ExplainCameraAnswer, while the file's path
    // arrives separately through SelectFile.
    ExplainCameraAnswer(
        _contentType == ContentType::Video
            ? CameraCapture::Current().RecordVideo(select, CameraCapture::Quality::Medium, kMaxVideoSeconds)
            : CameraCapture::Current().TakePicture(select, kMaxImageSize));
}

void MediaCreationController::SelectMediaFromDevice() {
    const bool video = _contentType == ContentType::Video;
    ExplainGalleryAnswer(platform::Gallery::Current().Pick({this, &MediaCreationController::SelectFile},
                                                           video ? "Select a video" : "Select an image",
                                                           video ? "video/*" : "image/*"));
}

void MediaCreationController::PromptForPermission() {
    platform::CameraCapture::Current().CheckPermission();
}

void MediaCreationController::SelectMedia() {
    _imageField->Clear();
    // With an empty path UploadMedia does nothing until another file is chosen.
    _sourcePath.clear();
    _selectionGroup->Owner().SetActive(true);
    _confirmationGroup->Owner().SetActive(false);
    _radialProgressIndicator->Owner().SetActive(false);
}

std::string MediaCreationController::GenerateThumbnail() const {
    if (!_imageField->GetTexture()) return {};
    std::string thumbnail = CreateBase64Thumbnail(_imageField->GetTexture());
    Log("MediaCreationController -> GenerateThumbnail: {}", thumbnail);
    return thumbnail;
}

void MediaCreationController::SelectFile(const std::optional<Path>& path) {
    // No path means that nothing was picked, and the choice of sources stays as it was.
    if (!path) return;
    // The path stays set when an upload fails, so the UploadMedia operation can start the same
    // file again.
    _sourcePath = *path;
    Log("Selected media path: {}", path->string());
    _selectionGroup->Owner().SetActive(false);
    _confirmationGroup->Owner().SetActive(true);
    UploadMedia();
}

void MediaCreationController::UploadMedia() {
    if (_sourcePath.empty()) return;
    if (_contentType == ContentType::Video) {
        PrepareVideo(_sourcePath);
    } else {
        UploadImage(_sourcePath);
    }
}

void MediaCreationController::UploadImage(const Path& filePath) {
    BeginWork("Uploading Image", "Please wait while we upload your image...", true);
    // The retry holds its own copy of the path, since SelectMedia may have cleared _sourcePath by
    // the time the user answers the dialog.
    FinishUpload(SendImage(filePath), {this, [this, filePath] { UploadImage(filePath); }});
}

// Takes the path by value: the coroutine outlives the call, and _sourcePath can change while it is
// suspended.
Task<> MediaCreationController::PrepareVideo(Path filePath) {
    // The error_code overload reports trouble as false instead of throwing. A missing file ends
    // here, before anything is locked or shown.
    if (std::error_code ignored; !exists(filePath, ignored)) co_return;
    BeginWork("Optimising Video", "Please wait while we compress and optimise your video.", false);
    const Ref<ui::ProgressDialogWindow> dialog = ui::ProgressDialogWindow::Instance();
    if (dialog) dialog->SetProgress(0);

    std::string thumbnail;
    // Turns the compressor's callback into something to await. An empty result, whether from the
    // callback or from the catch below, leads to the failure dialog.
    const CompletionSource<std::optional<Path>> compressed;
    try {
        // A null picture is no error: the video goes on with an empty thumbnail. An exception from
        // this step, however, is treated like a failed compression.
        if (const auto picture = co_await platform::GetVideoThumbnail(filePath, kMaxImageSize))
            thumbnail = co_await ThumbnailOf(picture);
        VideoCompressor::CompressVideo(
            filePath, {this, [compressed](const std::optional<Path>& copy) { compressed.SetResult(copy); }},
            {dialog.Get(), &ui::ProgressDialogWindow::SetProgress});
    } catch (const std::exception& error) {
        LogError("{}", error.what());
        compressed.SetResult(std::nullopt);
    }

    if (const auto copy = co_await compressed.GetTask()) co_return UploadVideo(*copy, thumbnail);
    Fail("Video Compression Failed", "The video compression task failed to complete.",
         {this, [this, filePath] { PrepareVideo(filePath); }});
}

void MediaCreationController::UploadVideo(const Path& filePath, const std::string& base64Thumbnail) {
    // Follows the compression without an EndWork in between, so the buttons stay locked from one
    // stage to the next.
    BeginWork("Uploading Video", "Please wait while we\nupload your video...", true);
    FinishUpload(Service().AddVideo(filePath, base64Thumbnail),
                 {this, [this, filePath, base64Thumbnail] { UploadVideo(filePath, base64Thumbnail); }});
}

Task<> MediaCreationController::FinishUpload(Upload upload, Callback<> retry) {
    try {
        const auto item = co_await upload;
        // The selection is reset before listeners hear of the upload, while the buttons are still
        // locked. A null item takes this path too, so listeners must expect it.
        CancelSelection();
        OnContentUploaded.Raise(item);
        EndWork();
    } catch (const std::exception& error) {
        Fail("Upload Failed", error.what(), retry);
    }
}

void MediaCreationController::BeginWork(std::string title, std::string message, bool indeterminate) {
    SetProcessing(true);
    AppManager::SetView(ViewRequest::ProgressDialog(std::move(title), std::move(message), indeterminate));
}

void MediaCreationController::EndWork() {
    AppManager::SetView(ViewRequest::Close(ui::kProgressDialogId));
    SetProcessing(false);
}

void MediaCreationController::Fail(std::string title, std::string message, Callback<> retry) {
    // Closes the progress dialog and unlocks the buttons first, so that the form can be used again
    // if the user cancels the retry.
    EndWork();
    AppManager::SetView(
        ViewRequest::ConfirmationDialog(std::move(title), std::move(message), std::move(retry), {}, "Retry", "Cancel"));
}

void MediaCreationController::SetProcessing(bool busy) {
    _selectionGroup->SetInteractable(!busy);
    _confirmationGroup->SetInteractable(!busy);
}

}  // namespace kestu::screens
