#include "app/registration.h"
#include "screens/cropping/crop_overlay.h"
#include "screens/cropping/media_cropping_window.h"
#include "screens/images/image_field_controller.h"
#include "screens/login/login_window.h"
#include "screens/login/plain_windows.h"
#include "screens/profile/edit_profile_window.h"
#include "screens/profile/menu_window.h"

namespace kestu::app {

void RegisterScreensTypes(TypeRegistry& types) {
    using namespace screens;
    types.Add<ImageFieldController, LoginWindow, LoadingWindow, HubWindow, MenuWindow, EditProfileWindow>();
    types.Add<MediaCroppingWindow, MediaCropController, MediaCropCapture, CropOverlay>();
}

}  // namespace kestu::app
