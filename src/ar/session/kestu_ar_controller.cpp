/*
 * Takes an augmentation from request to trackable. Enabling hooks the tracking engine's events and
 * the request signal, then brings the engine up; once it has started, cloud results are listened
 * to as well. A cloud result of a supported origin leads to a trackable on a new image target, a
 * display request to one under the mid-air anchor. Both are coroutines that wait for the engine
 * and give up if DestroyTrackables has stopped their token meanwhile. Scanning is off while a
 * trackable is made and comes back through CloseTrackables.
 */
#include "ar/session/kestu_ar_controller.h"

#include <ranges>

#include "account/api/authentication_manager.h"
#include "ar/session/target_metadata.h"
#include "core/managers/app_manager.h"
#include "platform/camera/device_camera.h"
#include "screens/api/login_window_properties.h"
#include "web/analytics/analytics_mananger.h"

namespace kestu::ar {
namespace {

using core::AppManager;
using core::Signals;
using core::ViewRequest;
using platform::FocusMode;
using platform::TrackingEngine;

constexpr float kDevicePoseTimeout = 2;

const Ref<platform::TrackingCamera>& MainCamera() {
    return TrackingEngine::Instance().MainCamera();
}

}  // namespace

void KestuARController::Describe(Description<KestuARController>& type) {
    type.Name("KestuARController");
    type.Field("camera", &KestuARController::_camera);
    type.Field("cloudRecoObserver", &KestuARController::_cloudRecoObserver);
    type.Field("vuMarkObserver", &KestuARController::_vuMarkObserver);
    type.Field("midAirAnchor", &KestuARController::_midAirAnchor);
    type.Field("midAirPositioner", &KestuARController::_midAirPositioner);
}

bool KestuARController::IsVuforiaEnabled() {
    return MainCamera() && MainCamera()->IsEnabled();
}

void KestuARController::OnEnable() {
    CheckCameraPermissions();
    TrackingEngine& engine = TrackingEngine::Instance();
    engine.Initialized.Add(this, &KestuARController::OnVuforiaInitialized);
    engine.Started.Add(this, &KestuARController::OnVuforiaStarted);
    engine.Stopped.Add(this, &KestuARController::OnVuforiaStopped);
    engine.Paused.Add(this, &KestuARController::OnVuforiaPaused);
    Signals::Get<AugmentationRequestSignal>().AddListener({this, &KestuARController::AugmentationRequestHandler});
    // The listeners above are added first, so that an event raised while the engine comes up is
    // not missed.
    EnableVuforia();
}

void KestuARController::OnDisable() {
    TrackingEngine& engine = TrackingEngine::Instance();
    engine.Initialized.RemoveAll(this);
    engine.Started.RemoveAll(this);
    engine.Stopped.RemoveAll(this);
    engine.Paused.RemoveAll(this);
    Signals::Get<AugmentationRequestSignal>().RemoveListener({this, &KestuARController::AugmentationRequestHandler});
}

/// A desktop has no prompt: the user may read the device, or not.
void KestuARController::CheckCameraPermissions() {
    if (platform::DeviceCamera::Current().IsAccessDenied() && MainCamera()) MainCamera()->SetEnabled(false);
}

Task<> KestuARController::EnableVuforia() {
    if (!IsVuforiaInitialized()) TrackingEngine::Instance().Initialize();
    co_await WaitUntil(IsVuforiaInitialized);
    if (MainCamera()) MainCamera()->SetEnabled(true);
}

void KestuARController::OnVuforiaInitialized(platform::InitError error) {
    Log("Kestu AR Controller -> Vuforia Initialized: {}", EnumName(error));
}

void KestuARController::OnVuforiaStarted() {
    Log("Kestu AR Controller -> Vuforia Started");
    // Added here and taken off in OnVuforiaStopped, so that each start of the engine is matched by
    // one subscription instead of piling up.
    MainCamera()->DevicePose().StatusChanged.Add(this, &KestuARController::OnDevicePoseStatusChanged);
    if (_cloudRecoObserver) {
        _cloudRecoObserver->OnNewSearchResultEvent.Add(this, &KestuARController::CloudRecoResultResponseHandler);
    }
    SetCameraFocusMode(FocusMode::FOCUS_MODE_CONTINUOUSAUTO);
}

void KestuARController::OnVuforiaStopped() {
    Log("Kestu AR Controller -> Vuforia Stopped");
    MainCamera()->DevicePose().StatusChanged.RemoveAll(this);
    if (_cloudRecoObserver) _cloudRecoObserver->OnNewSearchResultEvent.RemoveAll(this);
}

void KestuARController::OnVuforiaPaused(bool paused) {
    Log("Kestu AR Controller -> Vuforia Paused: {}", TrueOrFalse(paused));
    if (!paused) SetCameraFocusMode(FocusMode::FOCUS_MODE_CONTINUOUSAUTO);
}

void KestuARController::OnDevicePoseStatusChanged(const Ref<platform::Observer>&, platform::TargetStatus status) {
    Log("Kestu AR Controller -> Vuforia Device Pose Status Changed: {}, {}", EnumName(status.Status),
        EnumName(status.Info));
}

void KestuARController::SetCameraFocusMode(FocusMode focusMode) {
    if (MainCamera() && !platform::TrackingCamera::SetFocusMode(focusMode)) {
        LogWarning("Failed to set focus mode. {} is unsupported by device.", EnumName(focusMode));
    }
}

bool KestuARController::CheckAppVersion(int minAppVersion) {
    constexpr int kAppVersion = 9;
    // Accepts 1 to 9: a minimum of 9 passes, a minimum of 10 needs a newer app, and 0 or a
    // negative number counts as incompatible too.
    if (minAppVersion >= 1 && minAppVersion <= kAppVersion) return true;
    Log("App version incompatible");
    return false;
}

void KestuARController::SetScanningEnabled(bool enabled) {
    Log("Kestu AR Controller -> Set Scanning Enabled: {}", TrueOrFalse(enabled));
    if (_cloudRecoObserver) _cloudRecoObserver->SetScanningEnabled(enabled);
    if (_vuMarkObserver) _vuMarkObserver->SetScanningEnabled(enabled);
}

void KestuARController::DestroyTrackables() {
    // Goes from the newest to the oldest and skips null references. The whole owner is destroyed,
    // not just the component; a mid-air one is a child of the anchor's object, so the anchor stays
    // for the next scene.
    for (const auto& trackable : _trackables | std::views::reverse) {
        if (trackable) trackable->Owner().Destroy();
    }
    if (_cloudRecoObserver && _cloudRecoObserver->CloudRecognition()) {
        _cloudRecoObserver->CloudRecognition()->ClearObservers();
    }
    _trackables.clear();
    // Stops every creation still waiting and puts a fresh source in place in the same step.
    // Without the fresh one, tokens taken later would be stopped from the start and no trackable
    // could be made again.
    std::exchange(_creations, {}).request_stop();
    OnTrackablesDestroyed();
}

void KestuARController::CloseTrackables(bool enableScanning) {
    DestroyTrackables();
    if (enableScanning && IsVuforiaEnabled()) SetScanningEnabled(true);
}

void KestuARController::AugmentationRequestHandler(const AugmentationRequest& request) {
    Log("Kestu AR Controller -> Augmentation Request Handler: {} {}", EnumName(request.Action), request.TriggerId);
    if (request.Action == AugmentationRequest::AugmentationAction::Close) CloseTrackables(true);
    if (request.Action == AugmentationRequest::AugmentationAction::Display) {
        CreateTrackableRequestHandler(request.TriggerId);
    }
}

void KestuARController::CreateTrackableRequestHandler(const std::string& triggerId) {
    if (triggerId.empty()) return;
    // Must come before the creation below: it stops the current token source, and a token taken
    // earlier would be stopped with it.
    DestroyTrackables();
    SetScanningEnabled(false);
    CreateMidAirKestuTrackable(triggerId);
}

void KestuARController::CloudRecoResultResponseHandler(const platform::RecognisedTarget& result) {
    Log("Kestu AR Controller -> CloudReco Result Response Handler: {}, {}", result.Name, result.Id);
    // Results that come after scanning was switched off are ignored, which keeps a second target
    // from being built beside the first.
    if (!IsScanning()) return;
    const auto [triggerId, origin] = TargetMetadata::Parse(result.Metadata.value_or(""));
    if (triggerId.empty()) return Log("Target triggerId not available.");
    web::AnalyticsMananger::LogEvent(triggerId, "Scan");

    auto& imageTarget =
        SceneObject::Create("Target " + triggerId, nullptr, TransformKind::Plain).AddComponent<platform::ImageTarget>();
    SetScanningEnabled(false);
    _cloudRecoObserver->CloudRecognition()->EnableObservers(result, imageTarget);
    // Any other origin gets the dialog alone, and scanning stays off until the dialog's second
    // action calls CloseTrackables.
    if (origin == "JOV" || origin == "TELVA") {
        CreateKestuTrackable(&imageTarget, triggerId);
    } else {
        NoLongerSupportedPopup();
    }
}

void KestuARController::VuMarkResultResponseHandler(const Ref<platform::MarkerObserver>& marker) {
    if (IsScanning()) VuMarkVerficationRequest(marker->InstanceId.value_or(""));
}

void KestuARController::VuMarkVerficationRequest(const std::string& id) {
    SetScanningEnabled(false);
    LogError("Kestu AR Controller -> VuMark Verfication Request: {}", id);
}

void KestuARController::NoLongerSupportedPopup() {
    const bool signedIn = account::AuthenticationManager::IsAuthenticated();
    const ViewRequest myScenes = ViewRequest::Open("MyScenesWindow");
    // The first action opens the user's scenes, by way of the login when signed out; the second
    // clears up and scans again. The sign-in state is read when the dialog is built, not when it
    // is answered.
    AppManager::SetView(ViewRequest::ConfirmationDialog(
        "Content no longer available",
        "This content is no longer active on Kestu.  However you can now create your own AR campaign!",
        {nullptr, [request = signedIn ? myScenes : screens::LoginThen(myScenes)] { AppManager::SetView(request); }},
        {this, [this] { CloseTrackables(true); }}, signedIn ? "Create" : "Login and Create", "Not Now"));
}

Task<> KestuARController::CreateKestuTrackable(Ref<platform::ImageTarget> imageTarget, std::string triggerId) {
    return CreateOnImageTarget(std::move(imageTarget), KestuTrackableProperties(std::move(triggerId)));
}

Task<> KestuARController::CreateLegacyKestuTrackable(Ref<platform::ImageTarget> imageTarget, std::string triggerId,
                                                     std::string targetId) {
    return CreateOnImageTarget(std::move(imageTarget), {std::move(triggerId), std::move(targetId)});
}

Task<bool> KestuARController::PrepareForTrackable(std::stop_token cancelled) {
    // The token is checked only after both waits, since a close or a newer request may come during
    // either. Scanning is switched off once more because the waits give other code time to switch
    // it on.
    co_await WaitUntil(IsVuforiaRunning);
    co_await EndOfFrame();
    if (cancelled.stop_requested()) co_return false;
    SetScanningEnabled(false);
    co_return true;
}

Task<> KestuARController::CreateOnImageTarget(Ref<platform::ImageTarget> imageTarget,
                                              KestuTrackableProperties properties) {
    Log("Kestu AR Controller -> Create Kestu Trackable");
    // The token is taken before the first suspension, so it belongs to the source that was current
    // when this trackable was asked for. The target is tested after the wait, as it may be gone by
    // then.
    if (!co_await PrepareForTrackable(_creations.get_token()) || !imageTarget) co_return;
    auto& trackable = imageTarget->Owner().AddComponent<KestuTrackableHandler>();
    trackable.Initialize(std::move(properties));
    OnTrackableCreated(trackable);
}

Task<> KestuARController::CreateMidAirKestuTrackable(std::string triggerId) {
    Log("KestuARController -> CreateMidAirKestuTrackable");
    // Kept in a local because DestroyTrackables swaps the source: a token read later would belong
    // to the newer request and not show that this one was overtaken.
    const std::stop_token cancelled = _creations.get_token();
    if (!co_await PrepareForTrackable(cancelled)) co_return;
    // The result is not used: when tracking does not come within the limit, the scene is placed
    // all the same.
    if (platform::TrackingCamera::SupportsAnchors()) co_await WaitForDevicePoseTracker(kDevicePoseTimeout);
    // Each wait is followed by a new check, so an overtaken request does not build its object
    // beside that of the newer one.
    if (cancelled.stop_requested()) co_return;
    MainCamera()->DevicePose().Recenter();
    co_await NextFrame();
    if (cancelled.stop_requested()) co_return;

    Log("KestuARController -> CreateMidAirKestuTrackable: Confirm Anchor Position");
    _midAirPositioner->ConfirmAnchorPosition({0, 0});
    SceneObject& object = SceneObject::Create("Trackable " + triggerId, &_midAirAnchor->Owner(), TransformKind::Plain);
    // Takes the camera's rotation at this moment, so the object starts out aligned with the view;
    // later camera moves do not change it.
    object.GetTransform().SetRotation(_camera->GetTransform().Rotation());
    auto& trackable = object.AddComponent<KestuTrackableHandler>();
    trackable.Initialize(*_midAirAnchor, KestuTrackableProperties(triggerId));
    OnTrackableCreated(trackable);
}

void KestuARController::OnTrackableCreated(KestuTrackableHandler& trackable) {
    _trackables.emplace_back(&trackable);
    Signals::Get<ARTrackableCreatedSignal>().Raise(&trackable);
}

void KestuARController::OnTrackablesDestroyed() {
    Signals::Get<ARTrackablesDestroyedSignal>().Raise();
}

bool KestuARController::IsDevicePoseTracked() {
    const auto [status, info] = MainCamera()->DevicePose().Status();
    Log("Kestu AR Controller -> Is Device Pose Tracked: {}, {} ", EnumName(status), EnumName(info));
    return status == platform::PoseStatus::TRACKED || status == platform::PoseStatus::EXTENDED_TRACKED;
}

Task<bool> KestuARController::WaitForDevicePoseTracker(float timeout) {
    // Two frames pass before the first look at the status, which gives a preceding reset time to
    // show. After that the limit is used up by frame time: with 2 and frames of 0.02 the loop
    // gives up after about 100 of them.
    co_await NextFrame();
    co_await NextFrame();
    while (!IsDevicePoseTracked() && timeout > 0) {
        timeout -= Clock::Current().DeltaTime();
        co_await NextFrame();
    }
    co_return IsDevicePoseTracked();
}

Task<bool> KestuARController::RestartDevicePoseTracker() {
    co_await NextFrame();
    if (IsDevicePoseTracked()) co_return true;
    MainCamera()->DevicePose().Reset();
    const bool tracked = co_await WaitForDevicePoseTracker(kDevicePoseTimeout);
    // Recentres whether or not the wait succeeded; only the returned value tells the two apart.
    MainCamera()->DevicePose().Recenter();
    co_return tracked;
}

}  // namespace kestu::ar
