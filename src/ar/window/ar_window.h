#pragma once

#include <stop_token>

#include "ar/api/ar_window_properties.h"
#include "ar/session/kestu_trackable_handler.h"
#include "core/managers/scene_reference.h"
#include "engine/canvas/icon.h"
#include "engine/canvas/label.h"
#include "engine/controls/button.h"
#include "ui/views/view_behaviour.h"

namespace kestu::ar {

/// The camera's screen. While it is shown the AR scene is loaded and scans; with a trigger's id it has that trigger's
/// scene shown in mid-air instead. Over a scene it offers back, like and share.
class ARWindow final : public ui::WindowBehaviour<ARWindowProperties> {
public:
    static void Describe(Description<ARWindow>& type);

    /// A page, or from the first page out of the scene. The window itself never closes that way.
    void GoBack();
    Task<> ToggleLiked();
    void Share();

    static void CloseTrackables();
    /// Whether any area is past its first page.
    bool IsResponsePaged() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnPropertiesSet() override;
    void OnShowRequested() override;
    void OnHideRequested() override;
    void OnCloseRequested() override { GoBack(); }
    void Update() override { ShowCameraState(); }

    Task<> RequestAugmentationResponse(std::string triggerId, std::stop_token cancellationToken);
    void OnTrackableCreatedHandler(const Ref<KestuTrackableHandler>& trackable) { RefreshView(trackable); }
    void OnTrackablesDestroyedHandler() { RefreshView(nullptr); }
    void OnTrackableAreaFrameChanged() const;

    Task<> RefreshView(Ref<KestuTrackableHandler> trackable);
    static Task<content::ResponsePreview> GetPreviewData(std::string triggerId);
    static Task<bool> GetLikedStatus(std::string responseId);
    void UpdateLikedGraphic() const;
    /// The hint to point the camera, or why there is no picture.
    void ShowCameraState() const;
    static void PromptForLogin(std::string message);

    core::SceneReference _augmentedRealityScene;
    Ref<SceneObject> _titleLabel;
    Ref<Button> _backButton, _likeButton, _shareButton;
    Ref<Icon> _backButtonImage, _likeImage;
    std::string _backIcon, _closeIcon, _likeIcon, _likedIcon;
    Ref<SceneObject> _cameraNotice;
    Ref<Label> _cameraNoticeLabel;

    Ref<KestuTrackableHandler> _trackable;
    content::ResponsePreview _responsePreview;  // Empty for a guest, and after a failure.
    std::stop_source _disableCancellation;
    bool _isLiked = false;
};

}  // namespace kestu::ar
