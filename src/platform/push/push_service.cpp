#include "platform/push/push_service.h"

#include "engine/base/log.h"
#include "engine/data/description.h"
#include "engine/http/uri.h"
#include "engine/http/web_request.h"
#include "engine/tasks/wait.h"
#include "platform/json_object.h"
#include "platform/storage.h"

namespace kestu::platform {

void PushService::Describe(Description<PushService>& type) {
    type.Name("PushService");
    type.Field("tray", &PushService::_tray);
}

void PushService::Init(Setup setup) {
    _setup = std::move(setup);
    _tray->OnOpened.Add(this, [this](const Notification& tapped) { _setup.Opened(ActionType::Opened, tapped); });
    if (!_setup.ServiceUrl.empty()) KeepPolling();
}

Task<> PushService::KeepPolling() {
    for (bool first = true, away = false;; first = false) {
        try {
            for (Notification& notification : co_await Poll()) Deliver(std::move(notification), _focused && !first);
            away = false;
        } catch (const std::exception& error) {
            if (!std::exchange(away, true) && _logLevel >= LogLevel::Info)
                Log("Push Service - No answer for now: {}", error.what());
        }
        co_await Delay(kPollSeconds, {}, Timeline::Unscaled);
    }
}

Task<std::vector<Notification>> PushService::Poll() {
    KeyValueStore& preferences = Storage::Current().Preferences();
    const std::string cursorKey = "push_cursor " + _setup.ServiceUrl;
    const auto cursor = preferences.Get(cursorKey);
    QueryParameters query{{"app_id", _setup.AppId}};
    if (cursor) query.emplace_back("after", *cursor);

    const auto news =
        ParseObject((co_await SendWebRequest({.Url = WithQuery(_setup.ServiceUrl, query)})).Body, "The news");
    const std::string latest = std::to_string(news.at("cursor").get<long>());
    if (latest != cursor) preferences.Set({{cursorKey, latest}});

    std::vector<Notification> notifications;
    for (const nlohmann::json& each : news.at("notifications")) {
        notifications.push_back({.Title = TextOf(each, "title"),
                                 .Body = TextOf(each, "body"),
                                 .AdditionalData = TextsOf(each, "additionalData"),
                                 .Silent = each.contains("silent") && each["silent"] == true});
    }
    co_return notifications;
}

void PushService::Deliver(Notification notification, bool inFocus) {
    notification.IsAppInFocus = inFocus;
    if (!notification.Silent && (!inFocus || _inFocusDisplay == InFocusDisplay::Notification))
        _tray->Post(notification);
    Guarded([&] { _setup.Received(notification); });
}

}  // namespace kestu::platform
