#pragma once

#include <filesystem>

#include "content/api/resources.h"
#include "engine/canvas/label.h"
#include "engine/tasks/task.h"
#include "screens/images/image_field_controller.h"
#include "ui/indicators/radial_progress_indicator.h"

namespace kestu::screens {

/// The media library's upload tab: takes a file from the camera or the gallery, compresses a video, and uploads it.
class MediaCreationController final : public Component {
public:
    static void Describe(Description<MediaCreationController>& type);

    /// With null if the service returned nothing.
    Event<std::shared_ptr<content::Content>> OnContentUploaded;

    void SetContentType(content::ContentType type);
    void CaptureMediaFromCamera();
    void SelectMediaFromDevice();
    void PromptForPermission();
    /// Starts over with the chosen file.
    void UploadMedia();
    void CancelSelection() { SelectMedia(); }
    /// Forgets the file, and offers the two sources.
    void SelectMedia();
    /// Of the image field's picture, as Base64; empty if it has none.
    std::string GenerateThumbnail() const;

private:
    using Path = std::filesystem::path;
    using Upload = Task<std::shared_ptr<content::Content>>;

    void OnDisable() override { SelectMedia(); }

    void SelectFile(const std::optional<Path>& path);
    void UploadImage(const Path& filePath);
    Task<> PrepareVideo(Path filePath);
    void UploadVideo(const Path& filePath, const std::string& base64Thumbnail);
    Task<> FinishUpload(Upload upload, Callback<> retry);

    void BeginWork(std::string title, std::string message, bool indeterminate);
    void EndWork();
    void Fail(std::string title, std::string message, Callback<> retry);
    void SetProcessing(bool busy);

    Ref<CanvasGroup> _selectionGroup, _confirmationGroup;
    Ref<Label> _selectTextLabel;
    Ref<ImageFieldController> _imageField;
    Ref<ui::RadialProgressIndicator> _radialProgressIndicator;

    content::ContentType _contentType = content::ContentType::Image;
    Path _sourcePath;
};

}  // namespace kestu::screens
