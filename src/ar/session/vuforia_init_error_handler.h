/*
 * Declares a component that hooks itself to the engine's start result and keeps the texts of the
 * latest failure.
 */
#pragma once

#include "engine/scene/component.h"
#include "platform/augmentation/tracking_engine.h"

namespace kestu::ar {

/// Logs why the tracking engine could not start.
class VuforiaInitErrorHandler final : public Component {
public:
    static void Describe(Description<VuforiaInitErrorHandler>& type);

private:
    void OnCreate() override;

    void OnVuforiaInitError(platform::InitError error);
    void ShowErrorMessage(platform::InitError errorCode);

    // Both defaults stand until ShowErrorMessage replaces them together.
    std::string _errorTitle = "Vuforia Initialization Error";
    std::string _errorMessage = "Failed to initialize Vuforia.";
};

}  // namespace kestu::ar
