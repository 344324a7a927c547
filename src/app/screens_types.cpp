/*
 * Adds the types behind the application's screens to the caller's registry: login, menus, lists,
 * the media library, scene creation and cropping, along with three desktop sheets. The screens
 * namespace is opened for the lists, while the sheets keep their platform qualifier, which is
 * found through the enclosing kestu namespace.
 */
#include "app/registration.h"
#include "platform/desktop/capture/camera_sheet.h"
#include "platform/desktop/capture/file_sheet.h"
#include "screens/compression/video_compressor_callback_ios.h"
#include "screens/create/create_scene_window.h"
#include "screens/cropping/crop_overlay.h"
#include "screens/cropping/earlier/cropping_mask.h"
#include "screens/cropping/earlier/image_crop_controller.h"
#include "screens/cropping/earlier/image_cropper.h"
#include "screens/cropping/earlier/image_cropping_controller.h"
#include "screens/cropping/media_cropping_window.h"
#include "screens/images/image_field_controller.h"
#include "screens/lists/my_scenes_window.h"
#include "screens/lists/recyclable_items.h"
#include "screens/lists/response_list_windows.h"
#include "screens/login/login_window.h"
#include "screens/login/plain_windows.h"
#include "screens/media/media_library_window.h"
#include "screens/profile/edit_profile_window.h"
#include "screens/profile/menu_window.h"

namespace kestu::app {

void RegisterScreensTypes(TypeRegistry& types) {
    using namespace screens;
    types.Add<ImageFieldController, LoginWindow, LoadingWindow, HubWindow, MenuWindow, EditProfileWindow>();
    types.Add<MediaCroppingWindow, MediaCropController, MediaCropCapture, CropOverlay>();
    // These come from the headers under cropping/earlier and are registered beside the media
    // cropping types above, so data files can name either set. Taking one out would break data
    // that still names it, and the build would not show that.
    types.Add<ImageCropper, ImageCropController, ImageCroppingController, CroppingMask>();
    types.Add<HistoryWindow, LikesWindow, MyScenesWindow, ResponseCell, SceneCell, CreateSceneWindow>();
    types.Add<MediaLibraryWindow, MediaSelectionController, MediaCreationController, ContentCell>();
    types.Add<RecycableContentItem, RecyclableHistoryResponseItem, RecyclableLikedResponseItem, RecyclableSceneItem>();
    types.Add<VideoCompressorCallbackiOS, platform::DeviceSheet, platform::FileSheet, platform::CameraSheet>();
}

}  // namespace kestu::app
