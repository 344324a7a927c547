#include "screens/cropping/media_cropping_window.h"

namespace kestu::screens {

void MediaCroppingWindow::Describe(Description<MediaCroppingWindow>& type) {
    type.Name("MediaCroppingWindow").Extends<WindowBehaviour>();
    type.Field("cropController", &MediaCroppingWindow::_cropController);
    type.Operation("ConfirmCropping", &MediaCroppingWindow::ConfirmCropping);
}

void MediaCroppingWindow::OnShowRequested() {
    WindowBehaviour::OnShowRequested();
    _cropController->SetImage(Properties()->Texture, Properties()->Constraints);
}

void MediaCroppingWindow::ConfirmCropping() {
    if (Properties()->OnCroppingFinished) Properties()->OnCroppingFinished(_cropController->Crop());
    WindowBehaviour::OnCloseRequested();
}

void MediaCroppingWindow::OnCloseRequested() {
    Properties()->OnCroppingFinished(nullptr);
    WindowBehaviour::OnCloseRequested();
}

}  // namespace kestu::screens
