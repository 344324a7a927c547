#pragma once

#include <optional>

#include "account/api/authentication_state.h"
#include "core/managers/singleton_behaviour.h"
#include "platform/push/push_service.h"

namespace kestu::account {

/// Offers or opens the trigger of a notification. Of those that come before the user is in, the last waits.
class PushNotificationHandler final : public core::SingletonBehaviour<PushNotificationHandler> {
public:
    static void Describe(Description<PushNotificationHandler>& type);

    static void LoadTrackable(const std::string& triggerId);

private:
    using PushService = platform::PushService;

    void OnFirstFrame() override;
    void OneSignalHandleNotificationReceived(const platform::Notification& notification);
    void OneSignalHandleNotificationOpened(PushService::ActionType action, platform::Notification notification);
    void OneSignalPromptForPushNotificationsReponse(bool accepted);
    void ProcessNotification(const platform::Notification& notification);
    void OnAuthenticationStateChanged(AuthenticationState state);

    Ref<PushService> _service;
    std::string _oneSignalAppId;
    PushService::LogLevel _logLevel = PushService::LogLevel::Verbose;
    PushService::LogLevel _alertLevel = PushService::LogLevel::None;
    std::optional<platform::Notification> _enqueuedNotification;
};

}  // namespace kestu::account
