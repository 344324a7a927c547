#include "app/registration.h"
#include "screens/cropping/crop_overlay.h"
#include "screens/cropping/media_cropping_window.h"

namespace kestu::app {

void RegisterScreensTypes(TypeRegistry& types) {
    using namespace screens;
    types.Add<MediaCroppingWindow, MediaCropController, MediaCropCapture, CropOverlay>();
}

}  // namespace kestu::app
