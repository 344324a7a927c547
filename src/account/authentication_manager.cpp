/*
 * Holds the application's one authentication state in Statics and tells listeners when it changes;
 * setting the same state again does nothing.
 */
#include "account/api/authentication_manager.h"

#include "core/managers/service_manager.h"
#include "engine/base/enum.h"

namespace kestu::account {

AuthenticationState AuthenticationManager::GetAuthenticationState() {
    return Statics::Get<AuthenticationState>();
}

Task<std::string> AuthenticationManager::GetAccessTokenAsync() {
    co_return "";
}

void AuthenticationManager::SetAuthenticationState(AuthenticationState state) {
    if (std::exchange(Statics::Get<AuthenticationState>(), state) == state) return;
    Log("AuthenticationManager - State changed: {}", EnumName(state));
    // Cleared before the signal, so that listeners do not get services cached under the previous
    // state.
    core::ServiceManager::ClearServiceCache();
    core::Signals::Get<AuthenticationStateSignal>().Raise(state);
}

}  // namespace kestu::account
