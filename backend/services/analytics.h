#pragma once

#include "backend/http/router.h"
#include "backend/storage/store.h"

namespace kestu::backend {

/// Records each reported event as an "Event": its date and the parameters it came with.
void AddAnalyticsRoute(Router& router, Store& store);

}  // namespace kestu::backend
