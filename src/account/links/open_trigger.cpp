#include "account/links/open_trigger.h"

#include "account/api/authentication_manager.h"
#include "ar/api/ar_window_properties.h"
#include "core/managers/app_manager.h"

namespace kestu::account {

std::string TriggerIdIn(const std::map<std::string, std::string>& data) {
    const auto found = data.find(kTriggerIdKey);
    return found == data.end() ? "" : found->second;
}

bool CanOpenTriggers() {
    const AuthenticationState state = AuthenticationManager::GetAuthenticationState();
    return state == AuthenticationState::Authenticated || state == AuthenticationState::Guest;
}

void OpenTrigger(std::string triggerId, std::string referrer) {
    core::AppManager::SetView(core::ViewRequest::Open(
        ar::kARWindowId, std::make_shared<ar::ARWindowProperties>(std::move(triggerId), std::move(referrer))));
}

}  // namespace kestu::account
