#pragma once

#include <string>

#include "core/managers/app_manager.h"
#include "ui/api/view_properties.h"

namespace kestu::ar {

constexpr const char* kARWindowId = "ARWindow";

/// Opens a trigger's scene without scanning it.
class ARWindowProperties final : public ui::WindowProperties {
public:
    ARWindowProperties() = default;
    explicit ARWindowProperties(std::string triggerId, std::string referrer = {})
        : TriggerId(std::move(triggerId)), Referrer(std::move(referrer)) {}

    std::string TriggerId;
    /// Where the request came from, for analytics.
    std::string Referrer;
};

/// Shows the trigger's scene in mid-air.
inline void OpenInAR(std::string triggerId, std::string referrer = {}) {
    core::AppManager::SetView(core::ViewRequest::Open(
        kARWindowId, std::make_shared<ARWindowProperties>(std::move(triggerId), std::move(referrer))));
}

}  // namespace kestu::ar
