#pragma once

#include "core/managers/singleton_behaviour.h"
#include "core/signals/view_request.h"

namespace kestu::core {

/// The one way for code to open and close views. It also keeps the screen upright.
class AppManager final : public SingletonBehaviour<AppManager> {
public:
    static void Describe(Description<AppManager>& type);

    /// Returns once the request has been carried out.
    static void SetView(ViewRequest request, SignalHub* signalHub = nullptr);

private:
    void OnApplicationPause(bool paused) override;
};

}  // namespace kestu::core
