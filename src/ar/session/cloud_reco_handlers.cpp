/*
 * Links the world's cloud recognition behaviour to the rest of the app. One component looks it up
 * on creation, hands it the service settings, and then relays its state changes and search results
 * through two events of its own, dropping results without metadata. The other waits for the first
 * frame, subscribes to the two error events, and logs a title and a text picked by the Explain
 * overloads. Without such a behaviour in the world both stay idle.
 */
#include "ar/session/cloud_reco_handlers.h"

#include "core/configuration/kestu_configuration.h"
#include "engine/base/log.h"
#include "engine/data/description.h"
#include "engine/scene/world.h"

namespace kestu::ar {
namespace {

using platform::CloudRecoBehaviour;

struct Explanation {
    std::string Title, Text;
};

// Shared by both overloads below, so that a lost connection reads the same during start-up and
// during a query.
Explanation NoNetwork() {
    return {"Network Unavailable", "Please check your Internet connection and try again."};
}

Explanation Explain(platform::CloudRecoInitError error) {
    using enum platform::CloudRecoInitError;
    // Each overload opens its enum inside its own body, since the two enums share names such as
    // NoNetworkConnection. There is no default case: a value not listed falls through to the empty
    // Explanation.
    switch (error) {
        case NoNetworkConnection: return NoNetwork();
        case ServiceNotAvailable:
            return {"Service Unavailable", "Failed to initialize app because the service is not available."};
    }
    return {};
}

Explanation Explain(platform::QueryError error) {
    using enum platform::QueryError;
    switch (error) {
        case AuthorizationFailed:
            return {"Authorization Error", "The cloud recognition service access keys are incorrect or have expired."};
        case ProjectSuspended: return {"Authorization Error", "The cloud recognition service has been suspended."};
        case NoNetworkConnection: return NoNetwork();
        case ServiceNotAvailable: return {"Service Unavailable", "The service is unavailable, please try again later."};
        case BadFrameQuality:
            // The number is the frame at which this text is built, which is when the error is
            // handled.
            return {
                "Bad Frame Quality",
                fmt::format("Low-frame quality has been continuously observed.\n\nError Event Received on Frame: {}",
                            Clock::Current().Frame())};
        case UnsupportedVersion:
            return {"Unsupported Version", "The application is using an unsupported version of Vuforia."};
        case TimestampOutOfRange: return {"Clock Sync Error", "Please update the date and time and try again."};
        case RequestTimeout:
            return {"Request Timeout",
                    "The network request has timed out, please check your Internet connection and try again."};
    }
    return {};
}

}  // namespace

void CloudRecoEventHandler::Describe(Description<CloudRecoEventHandler>& type) {
    type.Name("CloudRecoEventHandler");
}

void CloudRecoEventHandler::SetScanningEnabled(bool isEnabled) {
    // Null when OnCreate found no behaviour; the switch then does nothing.
    if (_cloudRecognition) _cloudRecognition->SetEnabled(isEnabled);
}

void CloudRecoEventHandler::OnCreate() {
    // Looked up once and kept, so a behaviour added to the world later is not picked up.
    _cloudRecognition = World::Current().FindFirst<CloudRecoBehaviour>();
    if (!_cloudRecognition) return;
    const auto& settings = core::KestuConfiguration::Instance();
    _cloudRecognition->Service = {settings.CloudRecoUrl(), settings.CloudRecoAccessKey(),
                                  settings.CloudRecoSecretKey()};
    _cloudRecognition->Initialized.Add(this, &CloudRecoEventHandler::OnInitialized);
    _cloudRecognition->StateChanged.Add(this, &CloudRecoEventHandler::OnStateChanged);
    _cloudRecognition->NewSearchResult.Add(this, &CloudRecoEventHandler::OnNewSearchResult);
}

void CloudRecoEventHandler::OnInitialized() {
    Log("Cloud Reco initialized successfully.");
}

void CloudRecoEventHandler::OnStateChanged(bool scanning) {
    Log("<color=blue>OnStateChanged(): </color>{}", TrueOrFalse(scanning));
    OnScanningStatusChangedEvent.Raise(scanning);
}

void CloudRecoEventHandler::OnNewSearchResult(const platform::RecognisedTarget& result) {
    Log("<color=blue>OnNewSearchResult(): </color>{} ({})", result.Name, result.Id);
    // Only a missing value stops here. Metadata that is present but empty is still raised, so
    // listeners must cope with an empty string.
    if (!result.Metadata) return Log("Target metadata not available.");
    OnNewSearchResultEvent.Raise(result);
}

void CloudRecoErrorHandler::Describe(Description<CloudRecoErrorHandler>& type) {
    type.Name("CloudRecoErrorHandler");
}

void CloudRecoErrorHandler::OnFirstFrame() {
    const auto recognition = World::Current().FindFirst<CloudRecoBehaviour>();
    if (!recognition) return;
    recognition->InitError.Add(this, &CloudRecoErrorHandler::OnInitErrorHandler);
    recognition->UpdateError.Add(this, &CloudRecoErrorHandler::OnUpdateErrorHandler);
}

void CloudRecoErrorHandler::OnInitErrorHandler(platform::CloudRecoInitError initError) {
    const auto [title, text] = Explain(initError);
    LogError("<color=red>OnInitError() - Initialization Error: {}. {} </color>", title, text);
}

void CloudRecoErrorHandler::OnUpdateErrorHandler(platform::QueryError updateError) {
    // An unlisted error gives two empty strings, so the log line then holds just its fixed words.
    const auto [title, text] = Explain(updateError);
    LogError("<color=red>OnUpdateError() - Update Error: {}. {} </color>", title, text);
}

}  // namespace kestu::ar
