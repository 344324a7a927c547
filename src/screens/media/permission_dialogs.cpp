/*
 * Opens a confirmation dialog when a camera or gallery permission has been denied, with a button
 * that leads to the settings of that same source.
 */
#include "screens/media/permission_dialogs.h"

#include "core/managers/app_manager.h"

namespace kestu::screens {
namespace {

template <class Source>
void Explain(platform::Permission answer, std::string title) {
    if (answer != platform::Permission::Denied) return;
    // The callback asks for the current source when it runs, not when the dialog is made.
    core::AppManager::SetView(core::ViewRequest::ConfirmationDialog(
        std::move(title), "Kestu doesn't currently have permission to do that.",
        {nullptr, [] { Source::Current().OpenSettings(); }}, {}, "Open Settiings", "Cancel"));
}

}  // namespace

void ExplainCameraAnswer(platform::Permission answer) {
    Explain<platform::CameraCapture>(answer, "Camera Permission Denied");
}

void ExplainGalleryAnswer(platform::Permission answer) {
    Explain<platform::Gallery>(answer, "Gallery Permission Denied");
}

}  // namespace kestu::screens
