/*
 * Sends camera frames to a recognition service while the tracking engine runs, and raises events
 * for results and errors. Update initialises once and then starts or stops scanning as the engine
 * does. Scan decides each frame whether to launch another query, and Ask awaits the answer; they
 * share the last error, which slows the scanning down until a query succeeds.
 */
#include "platform/augmentation/cloud_reco_behaviour.h"

#include "engine/base/log.h"
#include "engine/data/description.h"
#include "engine/http/uri.h"
#include "platform/augmentation/tracking_camera.h"
#include "platform/augmentation/tracking_engine.h"
#include "platform/camera/device_camera.h"

namespace kestu::platform {
namespace {

/// Whether a few pixels from all over them differ by no more than a sensor's noise.
bool LookAlike(const tracking::Image& a, const tracking::Image& b) {
    constexpr int kGrid = 16, kNoise = 24, kMostOutliers = 2, kGreen = 1;
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    int outliers = 0;
    for (int cell = 0; cell < kGrid * kGrid; ++cell) {
        // In a 640 by 480 image, cell 17 is column 1 of row 1 and samples the pixel at (40, 30).
        const int x = a.Width() * (cell % kGrid) / kGrid, y = a.Height() * (cell / kGrid) / kGrid;
        const int byte = x * tracking::Image::kChannels + kGreen;
        outliers += std::abs(a.Row(y)[byte] - b.Row(y)[byte]) > kNoise;
    }
    return outliers <= kMostOutliers;
}

}  // namespace

void CloudRecoBehaviour::Describe(Description<CloudRecoBehaviour>& type) {
    type.Name("CloudRecoBehaviour");
}

void CloudRecoBehaviour::EnableObservers(const RecognisedTarget& result, ImageTarget& target) {
    _observers.emplace_back(&target);
    TrackingEngine::Instance().MainCamera()->Track(&target, result.Picture);
}

void CloudRecoBehaviour::ClearObservers() {
    // The list is emptied first, so code that runs during the destruction finds no old observers.
    // Some targets may already be gone.
    for (const auto& observer : std::exchange(_observers, {})) {
        if (observer) observer->Owner().Destroy();
    }
}

void CloudRecoBehaviour::Update() {
    const bool engineRuns = TrackingEngine::Instance().IsRunning();
    // The flag is set only once the engine runs, and a failed attempt is not repeated.
    if (engineRuns && !std::exchange(_hasTriedToInitialize, true)) Initialize();
    SetStarted(engineRuns && _isInitialized);
}

void CloudRecoBehaviour::Initialize() {
    if (Service.Url.empty()) return LogWarning("No recognition service is configured, so no print will be recognised.");
    const auto address = Uri::Parse(Service.Url);
    // Checks only the form of the address; nothing is sent to the service yet.
    _isInitialized = address && address->IsWeb();
    _isInitialized ? Initialized.Raise() : InitError.Raise(CloudRecoInitError::ServiceNotAvailable);
}

void CloudRecoBehaviour::SetStarted(bool started) {
    if (std::exchange(_isStarted, started) == started) return;
    // Stops the scan that used the old source, and leaves a fresh source whose token is not yet
    // stopped.
    std::exchange(_scanning, {}).request_stop();
    if (started) Scan(_scanning.get_token());
    StateChanged.Raise(started);
}

Task<> CloudRecoBehaviour::Scan(std::stop_token token) {
    constexpr double kSecondsWhileMoving = 0.1, kSecondsWhileStill = 0.5, kSecondsAfterError = 1;
    // Finding nothing takes the service longest, and a print that has just come into view should not wait for that.
    constexpr std::size_t kQueriesWhileMoving = 2;

    std::vector<Task<>> queries;
    std::shared_ptr<const tracking::Frame> asked;
    _lastError.reset();
    // The wait stands in the loop header so that each continue below also waits for the next
    // frame.
    for (double askedAt = 0;; co_await NextFrame(token)) {
        std::erase_if(queries, std::mem_fn(&Task<>::IsDone));
        const auto& frame = TrackingEngine::Instance().MainCamera()->Frame();
        // Until the first query, asked is null, so a missing frame is skipped here as well. Later,
        // holding the asked frame keeps its address from being reused, which makes comparing
        // pointers enough.
        if (frame == asked || DeviceCamera::Current().IsBareDesk()) continue;
        if (asked) {
            const bool hurries = !_lastError && !LookAlike(frame->Pixels, asked->Pixels);
            const double pause = hurries ? kSecondsWhileMoving : _lastError ? kSecondsAfterError : kSecondsWhileStill;
            // A changed picture may go out 0.1 seconds after the last, beside one unanswered
            // query. A still one waits 0.5 seconds and a failed one 1 second, and both wait until
            // no query is open.
            if (queries.size() >= (hurries ? kQueriesWhileMoving : 1) || Clock::Current().Time() < askedAt + pause)
                continue;
        }
        askedAt = Clock::Current().Time();
        queries.push_back(Ask(asked = frame, token));
    }
}

// Takes its arguments by value, since the coroutine outlives the call that started it.
Task<> CloudRecoBehaviour::Ask(std::shared_ptr<const tracking::Frame> frame, std::stop_token token) {
    try {
        const auto result = co_await Recognise(Service, std::move(frame), token);
        // Clearing the error lets Scan hurry again, and lets the same failure be reported anew if
        // it returns.
        _lastError.reset();
        if (result) NewSearchResult.Raise(*result);
    } catch (const QueryFailure& failure) {
        // Three failures in a row with the same code raise one event; a different code raises
        // another.
        if (std::exchange(_lastError, failure.Code) != failure.Code) UpdateError.Raise(failure.Code);
    }
}

}  // namespace kestu::platform
