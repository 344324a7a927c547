#pragma once

#include "engine/scene/routine.h"
#include "platform/augmentation/observer.h"
#include "platform/recognition/cloud_recognition.h"

namespace kestu::platform {

enum class CloudRecoInitError { NoNetworkConnection = 5, ServiceNotAvailable };

/// While it is enabled and the tracking engine runs, it keeps asking the recognition service what the camera sees.
class CloudRecoBehaviour final : public Component {
public:
    static void Describe(Description<CloudRecoBehaviour>& type);

    bool IsInitialized() const { return _isInitialized; }
    bool IsStarted() const { return _isStarted; }

    /// Has the result's picture tracked on the target, whose object it then owns.
    void EnableObservers(const RecognisedTarget& result, ImageTarget& target);
    /// Destroys those objects.
    void ClearObservers();

    /// To be set before the engine runs. Without an address it never starts.
    RecognitionService Service;

    Event<> Initialized;
    Event<bool> StateChanged;
    Event<RecognisedTarget> NewSearchResult;
    Event<CloudRecoInitError> InitError;
    /// Once for a run of the same error.
    Event<QueryError> UpdateError;

private:
    void Update() override;
    void OnDisable() override { SetStarted(false); }
    void OnDestroy() override { ClearObservers(); }

    void Initialize();
    void SetStarted(bool started);
    Task<> Scan(std::stop_token token);
    Task<> Ask(std::shared_ptr<const tracking::Frame> frame, std::stop_token token);

    std::vector<Ref<ImageTarget>> _observers;
    std::stop_source _scanning;
    std::optional<QueryError> _lastError;
    bool _hasTriedToInitialize = false;
    bool _isInitialized = false;
    bool _isStarted = false;
};

}  // namespace kestu::platform
