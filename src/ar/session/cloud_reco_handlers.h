#pragma once

#include "platform/augmentation/cloud_reco_behaviour.h"

namespace kestu::ar {

/// Gives cloud recognition its keys, passes its events on, and is the switch for scanning.
class CloudRecoEventHandler final : public Component {
public:
    static void Describe(Description<CloudRecoEventHandler>& type);

    const Ref<platform::CloudRecoBehaviour>& CloudRecognition() const { return _cloudRecognition; }
    bool IsInitialized() const { return _cloudRecognition && _cloudRecognition->IsInitialized(); }
    bool IsScanning() const { return _cloudRecognition && _cloudRecognition->IsStarted(); }
    void SetScanningEnabled(bool isEnabled);

    Event<bool> OnScanningStatusChangedEvent;
    /// Only results with metadata.
    Event<platform::RecognisedTarget> OnNewSearchResultEvent;

private:
    void OnCreate() override;

    void OnInitialized();
    void OnStateChanged(bool scanning);
    void OnNewSearchResult(const platform::RecognisedTarget& result);

    Ref<platform::CloudRecoBehaviour> _cloudRecognition;
};

/// Logs what goes wrong with cloud recognition.
class CloudRecoErrorHandler final : public Component {
public:
    static void Describe(Description<CloudRecoErrorHandler>& type);

private:
    void OnFirstFrame() override;

    void OnInitErrorHandler(platform::CloudRecoInitError initError);
    void OnUpdateErrorHandler(platform::QueryError updateError);
};

}  // namespace kestu::ar
