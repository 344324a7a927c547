/*
 * Listens for the tracking engine's start result from the moment the component is created. A
 * failure is turned into a title and an explanation, which are stored in the component, and the
 * explanation is logged along with the error's name.
 */
#include "ar/session/vuforia_init_error_handler.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/data/description.h"

namespace kestu::ar {

using platform::InitError;

void VuforiaInitErrorHandler::Describe(Description<VuforiaInitErrorHandler>& type) {
    type.Name("VuforiaInitErrorHandler");
}

void VuforiaInitErrorHandler::OnCreate() {
    platform::TrackingEngine::Instance().Initialized.Add(this, &VuforiaInitErrorHandler::OnVuforiaInitError);
}

void VuforiaInitErrorHandler::OnVuforiaInitError(InitError error) {
    // The event also reports a successful start, as NONE, which must not overwrite the texts.
    if (error != InitError::NONE) ShowErrorMessage(error);
}

void VuforiaInitErrorHandler::ShowErrorMessage(InitError errorCode) {
    if (errorCode == InitError::DEVICE_NOT_SUPPORTED) {
        _errorMessage = "Failed to initialize Vuforia Engine because this device is not supported.";
    } else if (errorCode == InitError::PERMISSION_ERROR) {
        _errorMessage =
            "One or more permissions required by Vuforia Engine are missing or not granted by user.\n"
            "For example, the user may have denied camera access to this app.\n"
            "In this case, you can enable camera access in Settings:\n"
            "Settings > Privacy > Camera > Kestu\n"
            "Also verify that the camera is enabled in:\n"
            "Settings > General > Restrictions.";
    } else {
        // Every other code shares this text, so the name in the log line is what tells them apart.
        _errorMessage = "Failed to initialize Vuforia Engine.";
    }
    _errorTitle = EnumName(errorCode);
    // PERMISSION_ERROR becomes "PERMISSION ERROR" in the title, while the log keeps the
    // underscore.
    std::ranges::replace(_errorTitle, '_', ' ');
    LogError("Vuforia initialization failed: {}\n{}", EnumName(errorCode), _errorMessage);
}

}  // namespace kestu::ar
