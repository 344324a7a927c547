#pragma once

#include <filesystem>

#include "backend/http/router.h"

namespace kestu::backend {

/// Nothing makes legacy scenes any more, so they are served from files: `<folder>/<trigger id>.json`.
void AddLegacyRoute(Router& router, const std::filesystem::path& folder);

}  // namespace kestu::backend
