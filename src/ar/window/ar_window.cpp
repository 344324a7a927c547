/*
 * Runs the camera screen: it loads and unloads the AR scene with the window, requests a trigger's
 * scene when the properties carry an id, and fits the back, like and share buttons to the
 * trackable on show. Requests leave as signals, and trackables are announced by signals that end
 * in RefreshView, which clears the state of the previous scene before fetching anything for the
 * new one. The scene can change while a coroutine waits, so answers are stored only if _trackable
 * is still the one they were asked for.
 */
#include "ar/window/ar_window.h"

#include <algorithm>

#include "account/api/authentication_manager.h"
#include "account/api/user_service.h"
#include "account/links/deep_link_handler.h"
#include "ar/runtime/area_behaviour.h"
#include "ar/runtime/scene_behaviour.h"
#include "ar/session/kestu_ar_controller.h"
#include "content/services/services.h"
#include "core/managers/app_manager.h"
#include "core/managers/scene_loader.h"
#include "core/managers/service_manager.h"
#include "engine/tasks/or_empty.h"
#include "platform/augmentation/tracking_engine.h"
#include "platform/camera/device_camera.h"
#include "screens/api/login_window_properties.h"
#include "web/analytics/analytics_mananger.h"

namespace kestu::ar {
namespace {

using account::AuthenticationManager;
using core::ServiceManager;
using core::Signals;

}  // namespace

void ARWindow::Describe(Description<ARWindow>& type) {
    type.Name("ARWindow").Extends<WindowBehaviour>();
    type.Field("augmentedRealityScene", &ARWindow::_augmentedRealityScene);
    type.Field("titleLabel", &ARWindow::_titleLabel);
    type.Field("backButton", &ARWindow::_backButton);
    type.Field("backButtonImage", &ARWindow::_backButtonImage);
    type.Field("backIcon", &ARWindow::_backIcon);
    type.Field("closeIcon", &ARWindow::_closeIcon);
    type.Field("likeButton", &ARWindow::_likeButton);
    type.Field("likeImage", &ARWindow::_likeImage);
    type.Field("likeIcon", &ARWindow::_likeIcon);
    type.Field("likedIcon", &ARWindow::_likedIcon);
    type.Field("shareButton", &ARWindow::_shareButton);
    type.Field("cameraNotice", &ARWindow::_cameraNotice);
    type.Field("cameraNoticeLabel", &ARWindow::_cameraNoticeLabel);
    type.Operation("GoBack", &ARWindow::GoBack);
    type.Operation("ToggleLiked", &ARWindow::ToggleLiked);
    type.Operation("Share", &ARWindow::Share);
}

void ARWindow::OnEnable() {
    Signals::Get<ARTrackableCreatedSignal>().AddListener({this, &ARWindow::OnTrackableCreatedHandler});
    Signals::Get<ARTrackablesDestroyedSignal>().AddListener({this, &ARWindow::OnTrackablesDestroyedHandler});
    RefreshView(nullptr);
}

void ARWindow::OnDisable() {
    Signals::Get<ARTrackableCreatedSignal>().RemoveListener({this, &ARWindow::OnTrackableCreatedHandler});
    Signals::Get<ARTrackablesDestroyedSignal>().RemoveListener({this, &ARWindow::OnTrackablesDestroyedHandler});
    // A request still waiting for its frame or for tracking must not be raised once the window is
    // disabled.
    _disableCancellation.request_stop();
}

void ARWindow::OnPropertiesSet() {
    WindowBehaviour::OnPropertiesSet();
    // A stop source cannot be reset once stopped, so a fresh one is put in place and the old one
    // is stopped. This precedes the test for an empty id, so opening the window just to scan also
    // cancels an earlier request.
    std::exchange(_disableCancellation, {}).request_stop();
    if (Properties()->TriggerId.empty()) return;
    RequestAugmentationResponse(Properties()->TriggerId, _disableCancellation.get_token());
}

void ARWindow::OnShowRequested() {
    WindowBehaviour::OnShowRequested();
    // Asked for again while it shows a scene, it keeps the buttons that lead out of that.
    if (!_trackable) RefreshView(nullptr);
    core::SceneLoader::Instance()->LoadScene(_augmentedRealityScene);
}

void ARWindow::OnHideRequested() {
    // Stopped before closing, so that a waiting request cannot display a scene after the close.
    _disableCancellation.request_stop();
    CloseTrackables();
    if (const auto loader = core::SceneLoader::Instance()) loader->UnloadScene(_augmentedRealityScene);
}

// Takes the id by value because the coroutine outlasts the call that started it.
Task<> ARWindow::RequestAugmentationResponse(std::string triggerId, std::stop_token cancellationToken) {
    CloseTrackables();
    Log("AR Window -> Request Augmentation Response: {}", triggerId);
    web::AnalyticsMananger::LogEvent(triggerId, Properties()->Referrer);
    try {
        // An AR scene that is on its way out would take the request with it.
        co_await NextFrame(cancellationToken);
        co_await WaitUntil(KestuARController::IsVuforiaEnabled, cancellationToken);
        Signals::Get<AugmentationRequestSignal>().Raise(AugmentationRequest::Display(triggerId));
    } catch (const OperationCancelled& cancelled) {
        // The normal end when the window is hidden, disabled or given new properties while
        // waiting; no display request is raised.
        Log("{}", cancelled.what());
    }
}

void ARWindow::CloseTrackables() {
    Signals::Get<AugmentationRequestSignal>().Raise(AugmentationRequest::Close());
}

bool ARWindow::IsResponsePaged() const {
    // Frame indices count from 0, so areas at 0 and 2 make the response paged and areas at 0 and 0
    // do not. Before the trackable has a scene the answer is false.
    return _trackable && _trackable->Scene() &&
           std::ranges::any_of(_trackable->Scene()->Areas(), [](const auto& area) { return area->FrameIndex() > 0; });
}

void ARWindow::GoBack() {
    if (!_trackable) return;
    // With all areas on their first page, back leaves the scene. Otherwise every area is told to
    // go back, including those still on their first page.
    if (!IsResponsePaged()) return CloseTrackables();
    for (const auto& area : _trackable->Scene()->Areas()) area->GoBackFrame();
}

void ARWindow::OnTrackableAreaFrameChanged() const {
    _backButtonImage->SetIcon(IsResponsePaged() ? _backIcon : _closeIcon);
}

Task<> ARWindow::RefreshView(Ref<KestuTrackableHandler> trackable) {
    _trackable = trackable;
    _responsePreview = {};
    _isLiked = false;
    ShowCameraState();
    _backButton->Owner().SetActive(static_cast<bool>(trackable));
    // Like and share stay hidden until both answers below are in, so that they cannot act on the
    // previous scene's data.
    for (const auto& button : {_likeButton, _shareButton}) button->Owner().SetActive(false);
    if (!trackable) co_return;

    _backButtonImage->SetIcon(_closeIcon);
    trackable->OnAreaFrameChanged.Add(this, &ARWindow::OnTrackableAreaFrameChanged);
    // Scenes of any other origin get the back button alone.
    if (trackable->Properties().Origin != "JOV") co_return;

    const std::string triggerId = trackable->Properties().TriggerId;
    const auto preview = co_await GetPreviewData(triggerId);
    const bool isLiked = co_await GetLikedStatus(triggerId);
    // The trackable may have been destroyed or replaced during the two waits, and its preview and
    // like must not end up on another scene.
    if (!trackable || trackable != _trackable) co_return;
    _responsePreview = preview;
    _isLiked = isLiked;
    UpdateLikedGraphic();
    // Guests see these buttons too, with an empty preview and no like; a tap then leads them to
    // the login prompt.
    for (const auto& button : {_likeButton, _shareButton}) button->Owner().SetActive(true);
}

Task<content::ResponsePreview> ARWindow::GetPreviewData(std::string triggerId) {
    if (!AuthenticationManager::IsAuthenticated()) co_return {};
    co_return co_await OrEmpty(ServiceManager::GetService<content::IResponseService>()->GetPreview(triggerId));
}

Task<bool> ARWindow::GetLikedStatus(std::string responseId) {
    if (!AuthenticationManager::IsAuthenticated() || responseId.empty()) co_return false;
    const auto user = ServiceManager::GetService<account::IUserService>();
    co_return co_await OrEmpty(user->IsLiked(responseId, true));
}

Task<> ARWindow::ToggleLiked() {
    if (!AuthenticationManager::IsAuthenticated())
        co_return PromptForLogin("Likes are only available for logged in users.");
    const Ref<KestuTrackableHandler> trackable = _trackable;
    if (!trackable) co_return;

    // Blocks a second tap while the first is under way, which would start from the same old
    // _isLiked.
    _likeButton->SetInteractable(false);
    const auto user = ServiceManager::GetService<account::IUserService>();
    const std::string id = trackable->Properties().TriggerId;
    // A failed call leaves the state as it was. Removing gives false on success and true on
    // failure; adding gives true if a like came back and false if null did.
    const bool isLiked =
        _isLiked ? !co_await OrEmpty(user->RemoveLike(id)) : co_await OrEmpty(user->AddLike(id)) != nullptr;
    // If another scene has taken over, its own status stands. The button is enabled again either
    // way, since the next scene uses the same one.
    if (trackable && trackable == _trackable) _isLiked = isLiked;
    UpdateLikedGraphic();
    _likeButton->SetInteractable(true);
}

void ARWindow::ShowCameraState() const {
    const auto failure = platform::TrackingEngine::Instance().Failure();
    // Called from Update, so the labels follow the camera's state. The hint needs both no scene
    // and no failure, while the notice appears on any failure, even over a scene.
    _titleLabel->SetActive(!_trackable && !failure);
    _cameraNotice->SetActive(failure.has_value());
    if (failure) _cameraNoticeLabel->SetText(platform::DeviceCamera::Current().Explain(*failure));
}

void ARWindow::UpdateLikedGraphic() const {
    _likeImage->SetIcon(_isLiked ? _likedIcon : _likeIcon);
}

void ARWindow::Share() {
    if (!AuthenticationManager::IsAuthenticated())
        return PromptForLogin("Sharing is only available for logged in users.");
    const auto [entry, trigger, scene] = _responsePreview;
    // The preview is empty until RefreshView has its answer, and stays so after a failure; there
    // is nothing to link to then.
    if (!scene || !trigger) return;
    account::DeepLinkHandler::Instance()->CreateAndShareDeepLink(scene->Id, scene->Name, trigger->Path, trigger->Id);
    web::AnalyticsMananger::LogEvent(trigger->Id, "Share");
}

void ARWindow::PromptForLogin(std::string message) {
    core::AppManager::SetView(screens::LoginPrompt(std::move(message), core::ViewRequest::Open("LoginWindow")));
}

}  // namespace kestu::ar
