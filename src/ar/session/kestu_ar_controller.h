#pragma once

#include <stop_token>

#include "ar/api/augmentation_signals.h"
#include "ar/session/cloud_reco_handlers.h"
#include "ar/session/kestu_trackable_handler.h"
#include "ar/session/vu_mark_observer_event_handler.h"
#include "platform/augmentation/tracking_camera.h"
#include "platform/augmentation/tracking_engine.h"

namespace kestu::ar {

/// Runs the AR scene: starts the tracking engine, switches scanning, and turns a recognised print or a requested id
/// into a trackable, which it owns. It talks to the AR window through signals alone.
class KestuARController final : public Component {
public:
    static void Describe(Description<KestuARController>& type);

    static bool IsVuforiaEnabled();
    static bool IsVuforiaInitialized() { return platform::TrackingEngine::Instance().IsInitialized(); }
    static bool IsVuforiaRunning() { return platform::TrackingEngine::Instance().IsRunning(); }
    bool IsCloudRecoInitialized() const { return _cloudRecoObserver && _cloudRecoObserver->IsInitialized(); }
    bool IsScanning() const { return _cloudRecoObserver && _cloudRecoObserver->IsScanning(); }

    void SetScanningEnabled(bool enabled);
    void DestroyTrackables();
    void CloseTrackables(bool enableScanning);

    void CloudRecoResultResponseHandler(const platform::RecognisedTarget& result);
    void VuMarkResultResponseHandler(const Ref<platform::MarkerObserver>& marker);

    Task<> CreateKestuTrackable(Ref<platform::ImageTarget> imageTarget, std::string triggerId);
    Task<> CreateLegacyKestuTrackable(Ref<platform::ImageTarget> imageTarget, std::string triggerId,
                                      std::string targetId);
    Task<> CreateMidAirKestuTrackable(std::string triggerId);

    static bool IsDevicePoseTracked();
    /// Both give whether the pose is tracked in the end.
    Task<bool> WaitForDevicePoseTracker(float timeout);
    Task<bool> RestartDevicePoseTracker();

    static void SetCameraFocusMode(platform::FocusMode focusMode);
    static bool CheckAppVersion(int minAppVersion);

private:
    void OnEnable() override;
    void OnDisable() override;

    static void CheckCameraPermissions();
    Task<> EnableVuforia();

    void OnVuforiaInitialized(platform::InitError error);
    void OnVuforiaStarted();
    void OnVuforiaStopped();
    void OnVuforiaPaused(bool paused);
    void OnDevicePoseStatusChanged(const Ref<platform::Observer>& observer, platform::TargetStatus status);

    void AugmentationRequestHandler(const AugmentationRequest& request);
    void CreateTrackableRequestHandler(const std::string& triggerId);
    void VuMarkVerficationRequest(const std::string& id);
    void NoLongerSupportedPopup();

    /// False once the creation that waited has been overtaken by a later request.
    Task<bool> PrepareForTrackable(std::stop_token cancelled);
    Task<> CreateOnImageTarget(Ref<platform::ImageTarget> imageTarget, KestuTrackableProperties properties);
    void OnTrackableCreated(KestuTrackableHandler& trackable);
    static void OnTrackablesDestroyed();

    Ref<Camera> _camera;
    Ref<CloudRecoEventHandler> _cloudRecoObserver;
    Ref<VuMarkObserverEventHandler> _vuMarkObserver;
    Ref<platform::MidAirAnchor> _midAirAnchor;
    Ref<platform::MidAirPositioner> _midAirPositioner;
    std::vector<Ref<KestuTrackableHandler>> _trackables;
    /// Stopped whenever the trackables go, so that one scene at a time is shown: the last one asked for.
    std::stop_source _creations;
};

}  // namespace kestu::ar
