/*
 * Tells link and notification handling which trigger their data names, and whether one may be
 * opened now, going by the state that AuthenticationManager holds.
 */
#include "account/links/open_trigger.h"

#include "account/api/authentication_manager.h"

namespace kestu::account {

std::string TriggerIdIn(const std::map<std::string, std::string>& data) {
    const auto found = data.find(kTriggerIdKey);
    return found == data.end() ? "" : found->second;
}

bool CanOpenTriggers() {
    const AuthenticationState state = AuthenticationManager::GetAuthenticationState();
    return state == AuthenticationState::Authenticated || state == AuthenticationState::Guest;
}

}  // namespace kestu::account
