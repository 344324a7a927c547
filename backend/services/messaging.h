#pragma once

#include <string>

#include "backend/http/router.h"
#include "backend/storage/store.h"

namespace kestu::backend {

struct Notification {
    std::string Title;
    std::string Body;
    /// Empty for a notification that opens nothing.
    std::string TriggerId;
    bool Silent = false;
};

/// Every application that polls gets it. Works beside a running backend.
void Push(Store& store, const Notification& notification);

void AddPushRoute(Router& router, const Store& store);
/// A link is `baseUrl` and an id, which leads to its page among the `pages`.
void AddLinkRoutes(Router& router, Router& pages, Store& store, const std::string& baseUrl);

}  // namespace kestu::backend
