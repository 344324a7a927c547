#pragma once

#include "account/api/authentication_state.h"
#include "core/managers/singleton_behaviour.h"
#include "engine/tasks/task.h"

namespace kestu::account {

/// Knows who is using the application.
class AuthenticationManager final : public core::SingletonBehaviour<AuthenticationManager> {
public:
    static AuthenticationState GetAuthenticationState();
    /// A change is announced on `AuthenticationStateSignal`.
    static void SetAuthenticationState(AuthenticationState state);

    /// Empty while nobody is signed in.
    static Task<std::string> GetAccessTokenAsync();
};

}  // namespace kestu::account
