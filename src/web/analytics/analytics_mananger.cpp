/*
 * Turns each logged event into one GET request whose query carries the trigger, the event type,
 * the user and, when known, the place. LogEvent finds the instance and starts SendEvent without
 * waiting for it. SendEvent relies on the services that OnCreate looked up, so OnCreate has to run
 * first.
 */
#include "web/analytics/analytics_mananger.h"

#include "account/api/location_service.h"
#include "account/api/user_service.h"
#include "core/configuration/kestu_configuration.h"
#include "core/managers/service_manager.h"
#include "engine/data/description.h"
#include "engine/http/uri.h"
#include "web/rest/api_request.h"

namespace kestu::web {

void AnalyticsMananger::Describe(Description<AnalyticsMananger>& type) {
    type.Name("AnalyticsMananger");
}

void AnalyticsMananger::LogEvent(std::string triggerId, std::string eventType) {
    // With no instance the event is dropped without a word.
    if (const auto reporter = Instance()) reporter->SendEvent(std::move(triggerId), std::move(eventType));
}

void AnalyticsMananger::OnCreate() {
    _userService = core::ServiceManager::GetService<account::IUserService>();
    _locationService = core::ServiceManager::GetService<account::ILocationService>();
}

void AnalyticsMananger::OnFirstFrame() {
    Log("Analytics Manager - Start");
}

// The strings are taken by value because the coroutine goes on after LogEvent has returned.
Task<> AnalyticsMananger::SendEvent(std::string triggerId, std::string eventType) {
    std::string userId;
    try {
        userId = co_await _userService->GetId();
    } catch (const std::exception&) {
        co_return;  // An event of nobody's would only spoil the figures.
    }

    // "&os=" is for iOS and Android alone.
    std::string url = fmt::format("{}cid={}&evt={}&uid={}", core::KestuConfiguration::Instance().AnalyticsUrl(),
                                  PercentEncode(triggerId), PercentEncode(eventType), PercentEncode(userId));
    // A missing service and an unknown place both leave the coordinates out, so no false position
    // is sent.
    if (const auto location = _locationService ? _locationService->GetLastLocation() : std::nullopt) {
        // Seven significant digits: 151.209296 becomes 151.2093.
        url += fmt::format("&lat={:.7G}&lon={:.7G}", location->Latitude, location->Longitude);
    }

    Log("Analytics Manager - Sending Event:  {}", url);
    try {
        const WebReply reply = co_await SendWebRequest(JsonRequest("GET", url));
        Log("Analytics Manager - Response Code: {}, Response Body: {}", reply.Status, reply.Body);
    } catch (const WebRequestError& error) {
        LogError("{}", error.what());
    }
}

}  // namespace kestu::web
