/*
 * Sets up the push service and turns a notification into an opened trigger or a dialog. The
 * callbacks for received and for tapped notifications both lead to ProcessNotification, which
 * keeps the notification in `_enqueuedNotification` while triggers cannot be opened.
 * OnAuthenticationStateChanged later sends the waiting one through the same method.
 */
#include "account/links/push_notification_handler.h"

#include <fmt/ranges.h>

#include "account/links/open_trigger.h"
#include "ar/api/ar_window_properties.h"
#include "core/configuration/kestu_configuration.h"
#include "core/managers/app_manager.h"
#include "engine/data/description.h"

namespace kestu::account {

using Handler = PushNotificationHandler;

void Handler::Describe(Description<Handler>& type) {
    type.Name("PushNotificationHandler");
    type.Field("service", &Handler::_service);
    type.Field("oneSignalAppId", &Handler::_oneSignalAppId);
    type.Field("logLevel", &Handler::_logLevel);
    type.Field("alertLevel", &Handler::_alertLevel);
}

void Handler::OnFirstFrame() {
    // Set before Init, so that the levels already hold while the service starts.
    _service->SetLogLevel(_logLevel, _alertLevel);
    _service->Init({.ServiceUrl = core::KestuConfiguration::Instance().PushUrl(),
                    .AppId = _oneSignalAppId,
                    .Opened = {this, &Handler::OneSignalHandleNotificationOpened},
                    .Received = {this, &Handler::OneSignalHandleNotificationReceived},
                    .Settings = {{"kOSSettingsAutoPrompt", false}, {"kOSSettingsInAppLaunchURL", false}}});
    _service->SetInFocusDisplay(PushService::InFocusDisplay::Notification);
    // The automatic prompt is switched off in the settings above, so this call is what asks the
    // user.
    _service->PromptForPermission({this, &Handler::OneSignalPromptForPushNotificationsReponse});
    core::Signals::Get<AuthenticationStateSignal>().AddListener({this, &Handler::OnAuthenticationStateChanged});
}

void Handler::LoadTrackable(const std::string& triggerId) {
    Log("Push Notification Handler -> Loading Notification Trackable: {}", triggerId);
    ar::OpenInAR(triggerId, "Push Notification");
}

void Handler::OneSignalPromptForPushNotificationsReponse(bool accepted) {
    Log("Push Notification Handler -> One Signal Prompt for Push Notifications Reponse -> {}", TrueOrFalse(accepted));
}

void Handler::OneSignalHandleNotificationReceived(const platform::Notification& notification) {
    Log("Push Notification Handler -> OneSignal Notification Received: {}, {}, {}", notification.Title,
        TrueOrFalse(notification.IsAppInFocus), notification.AdditionalData);
    // One that arrives while the app is in the background is left alone here; a tap on it comes in
    // through OneSignalHandleNotificationOpened.
    if (!notification.IsAppInFocus) return;
    ProcessNotification(notification);
    // The app has taken the notification over by now, so it need not stay in the system's list as
    // well.
    _service->ClearNotifications();
}

void Handler::OneSignalHandleNotificationOpened(PushService::ActionType action, platform::Notification notification) {
    Log("Push Notification Handler -> OneSignal Notification Opened: {}, {}", EnumName(action), notification.Title);
    notification.Silent = true;  // The tap was the answer.
    ProcessNotification(notification);
}

void Handler::ProcessNotification(const platform::Notification& notification) {
    Log("Push Notification Handler -> Process Notification");
    if (!CanOpenTriggers()) {
        Log("Push Notification Handler -> Enqueued Notification");
        // The latest replaces one that already waits, whereas DeepLinkHandler keeps the first.
        // Silent is stored with it, so a notification tapped before sign-in still opens without a
        // question afterwards.
        _enqueuedNotification = notification;
        return;
    }

    using core::AppManager, core::ViewRequest;
    const std::string triggerId = TriggerIdIn(notification.AdditionalData);
    // A silent notification never brings up a dialog: with a trigger it opens at once, without one
    // nothing happens.
    if (notification.Silent) {
        if (!triggerId.empty()) LoadTrackable(triggerId);
    } else if (triggerId.empty()) {
        AppManager::SetView(ViewRequest::ConfirmationDialog(notification.Title, notification.Body));
    } else {
        // The id is captured by value, because the button is pressed after this method has
        // returned and its locals are gone.
        const Callback<> view{nullptr, [triggerId] { LoadTrackable(triggerId); }};
        AppManager::SetView(
            ViewRequest::ConfirmationDialog(notification.Title, notification.Body, view, {}, "View", "Cancel"));
    }
}

void Handler::OnAuthenticationStateChanged(AuthenticationState state) {
    Log("Push Notification Handler -> On Authentication State Changed: {}", EnumName(state));
    if (!CanOpenTriggers()) return;
    // Emptied before processing, so that a later change, such as from guest to signed in, does not
    // show the same notification twice.
    if (const auto waiting = std::exchange(_enqueuedNotification, std::nullopt)) ProcessNotification(*waiting);
}

}  // namespace kestu::account
