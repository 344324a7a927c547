/*
 * Turns the parameters of a GET request into one stored event with a fresh id and the current
 * time.
 */
#include "backend/services/analytics.h"

#include <nlohmann/json.hpp>

#include "backend/security/crypto.h"

namespace kestu::backend {

void AddAnalyticsRoute(Router& router, Store& store) {
    router.Add("GET /api/v1/sites", [&store](const Request& request) {
        if (!request.Parameters.contains("cid")) throw HttpError(400, "An event needs \"cid\".");
        Json event{{"id", RandomId()}, {"date", Timestamp()}};
        // Parameters outside this list are dropped, and absent ones leave no key in the event.
        for (const char* key : {"cid", "evt", "uid", "os", "lat", "lon"})
            if (request.Parameters.contains(key)) event[key] = request.Parameter(key);
        store.Put("Event", event);
        return JsonResponse(true);
    });
}

}  // namespace kestu::backend
