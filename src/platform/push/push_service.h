#pragma once

#include "engine/tasks/task.h"
#include "platform/push/notification_tray.h"

namespace kestu::platform {

/// The client of the push service, which it asks for news every few seconds. What was sent while the application was
/// not running arrives with the first answer, as if in the background. A service that is away is no error.
class PushService final : public Component {
public:
    enum class LogLevel { None, Fatal, Error, Warn, Info, Debug, Verbose };
    enum class InFocusDisplay { None, InAppAlert, Notification };
    enum class ActionType { Opened, ActionTaken };

    struct Setup {
        /// With an empty address nothing is ever asked.
        std::string ServiceUrl, AppId;
        Callback<ActionType, platform::Notification> Opened;
        Callback<platform::Notification> Received;
        /// For a phone's client; a desktop neither prompts nor opens addresses.
        std::map<std::string, bool> Settings;
    };

    static constexpr float kPollSeconds = 5;

    static void Describe(Description<PushService>& type);

    /// A desktop shows no alerts for log lines.
    void SetLogLevel(LogLevel logLevel, LogLevel /*alertLevel*/) { _logLevel = logLevel; }
    void Init(Setup setup);
    void SetInFocusDisplay(InFocusDisplay display) { _inFocusDisplay = display; }
    /// The tray is the application's own, so there is nobody to ask.
    void PromptForPermission(const Callback<bool>& response) const { response(true); }
    void ClearNotifications() { _tray->Clear(); }

private:
    void OnApplicationFocus(bool focused) override { _focused = focused; }

    Task<> KeepPolling();
    Task<std::vector<platform::Notification>> Poll();
    void Deliver(platform::Notification notification, bool inFocus);

    Ref<NotificationTray> _tray;
    Setup _setup;
    LogLevel _logLevel = LogLevel::Info;
    InFocusDisplay _inFocusDisplay = InFocusDisplay::None;
    bool _focused = true;
};

}  // namespace kestu::platform
