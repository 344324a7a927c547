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
    /// Turns a screen that was turned sideways back to portrait, and fits every canvas to it.
    static void ReturnToPortrait();

private:
    void OnApplicationPause(bool paused) override;
};

}  // namespace kestu::core
