#include "platform/augmentation/cloud_reco_behaviour.h"

#include "engine/base/log.h"
#include "engine/data/description.h"
#include "engine/http/uri.h"
#include "platform/augmentation/tracking_camera.h"
#include "platform/augmentation/tracking_engine.h"
#include "platform/camera/device_camera.h"

namespace kestu::platform {

void CloudRecoBehaviour::Describe(Description<CloudRecoBehaviour>& type) {
    type.Name("CloudRecoBehaviour");
}

void CloudRecoBehaviour::EnableObservers(const RecognisedTarget& result, ImageTarget& target) {
    _observers.emplace_back(&target);
    TrackingEngine::Instance().MainCamera()->Track(&target, result.Picture);
}

void CloudRecoBehaviour::ClearObservers() {
    for (const auto& observer : std::exchange(_observers, {})) {
        if (observer) observer->Owner().Destroy();
    }
}

void CloudRecoBehaviour::Update() {
    const bool engineRuns = TrackingEngine::Instance().IsRunning();
    if (engineRuns && !std::exchange(_hasTriedToInitialize, true)) Initialize();
    SetStarted(engineRuns && _isInitialized);
}

void CloudRecoBehaviour::Initialize() {
    if (Service.Url.empty()) return LogWarning("No recognition service is configured, so no print will be recognised.");
    const auto address = Uri::Parse(Service.Url);
    _isInitialized = address && address->IsWeb();
    _isInitialized ? Initialized.Raise() : InitError.Raise(CloudRecoInitError::ServiceNotAvailable);
}

void CloudRecoBehaviour::SetStarted(bool started) {
    if (std::exchange(_isStarted, started) == started) return;
    std::exchange(_scanning, {}).request_stop();
    if (started) Scan(_scanning.get_token());
    StateChanged.Raise(started);
}

Task<> CloudRecoBehaviour::Scan(std::stop_token token) {
    constexpr float kSecondsBetweenQueries = 0.05f, kSecondsAfterError = 1;

    std::shared_ptr<const tracking::Frame> asked;
    std::optional<QueryError> lastError;
    for (;; co_await Delay(lastError ? kSecondsAfterError : kSecondsBetweenQueries, token)) {
        const auto& frame = TrackingEngine::Instance().MainCamera()->Frame();
        if (frame == asked || DeviceCamera::Current().IsBareDesk()) continue;
        try {
            const auto result = co_await Recognise(Service, asked = frame, token);
            lastError.reset();
            if (result) NewSearchResult.Raise(*result);
        } catch (const QueryFailure& failure) {
            if (std::exchange(lastError, failure.Code) != failure.Code) UpdateError.Raise(failure.Code);
        } catch (const OperationCancelled&) {
            co_return;
        } catch (const std::exception& error) {
            LogError("{}", error.what());  // A listener's: the next result may be a better one.
        }
    }
}

}  // namespace kestu::platform
