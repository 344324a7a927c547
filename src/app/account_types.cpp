#include "account/api/authentication_manager.h"
#include "account/links/deep_link_handler.h"
#include "account/links/push_notification_handler.h"
#include "account/links/share_sheet_window.h"
#include "account/profile/user_manager.h"
#include "app/registration.h"

namespace kestu::app {

void RegisterAccountTypes(TypeRegistry& types) {
    using namespace account;
    types.Add<AuthenticationManager, UserManager, DeepLinkHandler, ShareSheetWindow, PushNotificationHandler>();
    types.Add<platform::PushService, platform::NotificationTray>();
}

}  // namespace kestu::app
