/*
 * Numbers notifications in sequence through a counter in the store's settings, so that a client
 * can poll for those after the last number it saw. Push writes the notification and moves the
 * counter in one transaction, and the polling route relies on this when it looks up each number up
 * to the counter. Links are stored records too, served as JSON by one router and as a page by the
 * other.
 */
#include "backend/services/messaging.h"

#include <nlohmann/json.hpp>

#include "backend/http/pages.h"
#include "backend/security/crypto.h"

namespace kestu::backend {
namespace {

int LatestNotification(const Store& store) {
    // Empty text reads as 0, so the first notification gets the id "1".
    return std::atoi(store.Setting("latestNotification").c_str());
}

Json TextMap(const Json& body, const std::string& key) {
    Json map = Member(body, key, Json::object());
    if (!std::ranges::all_of(map, &Json::is_string)) throw HttpError(400, "\"" + key + "\" must hold text.");
    return map;
}

/// It is not stored, since the port may change.
Json WithUrl(Json link, const std::string& baseUrl) {
    link["url"] = baseUrl + Text(link, "id");
    return link;
}

}  // namespace

void Push(Store& store, const Notification& notification) {
    Json data = Json::object();
    if (!notification.TriggerId.empty()) data["trigger_id"] = notification.TriggerId;
    // The counter is read inside the transaction as well, so that two pushes at once cannot take
    // the same number.
    store.Atomically([&] {
        const std::string id = std::to_string(LatestNotification(store) + 1);
        store.Put("Notification", {{"id", id},
                                   {"title", notification.Title},
                                   {"body", notification.Body},
                                   {"silent", notification.Silent},
                                   {"additionalData", data}});
        store.SetSetting("latestNotification", id);
    });
}

void AddPushRoute(Router& router, const Store& store) {
    router.Add("GET /push", [&store](const Request& request) {
        const int latest = LatestNotification(store);
        Json notifications = Json::array();
        // With the latest at 5, "after" = 3 returns 4 and 5. Without "after" the loop starts at 5
        // and returns nothing, so a new client gets just the cursor to go on from.
        for (int seen = request.Number("after").value_or(latest); seen < latest; ++seen)
            notifications.push_back(store.Find("Notification", std::to_string(seen + 1)).value());
        return JsonResponse({{"cursor", latest}, {"notifications", notifications}});
    });
}

void AddLinkRoutes(Router& router, Router& pages, Store& store, const std::string& baseUrl) {
    router.Add("POST /links", [&store, baseUrl](const Request& request) {
        const Json body = ParseBody(request);
        Json link{{"id", RandomId()}};
        // An absent field is still stored, as null, which the link's page has to allow for.
        for (const char* key : {"canonicalIdentifier", "title", "description", "imageUrl", "feature"})
            link[key] = TextOrNull(body, key);
        for (const char* key : {"metadata", "controlParameters"}) link[key] = TextMap(body, key);
        store.Put("Link", link);
        return JsonResponse(WithUrl(link, baseUrl));
    });
    router.Add("GET /links/{}", [&store, baseUrl](const Request& request) {
        const auto link = store.Find("Link", request.Id);
        if (!link) throw HttpError(404, "No such link.");
        return JsonResponse(WithUrl(*link, baseUrl));
    });
    pages.Add("GET /links/{}", [&store, baseUrl](const Request& request) {
        const auto link = store.Find("Link", request.Id);
        if (!link) return NoticePage(404, "No such link", "Ask whoever sent it for a new one.");
        // Null becomes empty text here, so a link without a title or description still gets its
        // page.
        const auto text = [&](const char* key) { return (*link)[key].is_null() ? "" : Text(*link, key); };
        return LinkPage(text("title"), text("description"), baseUrl + request.Id);
    });
}

}  // namespace kestu::backend
