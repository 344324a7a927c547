#include "platform/push/push_service.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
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

    const WebReply reply = co_await SendWebRequest({.Url = WithQuery(_setup.ServiceUrl, query)});
    const auto news = ParseObject(reply.Body, "The news");
    // One that the service would refuse would end the news for good.
    const std::string latest = news.value("cursor", nlohmann::json()).dump();
    if (ParseInt(latest).value_or(-1) < 0) throw std::runtime_error("The news has no cursor.");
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
