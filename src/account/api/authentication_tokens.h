#pragma once

#include <string>

#include "engine/base/clock.h"

namespace kestu::account {

/// What a sign-in leaves behind. A missing token is empty.
struct AuthenticationTokens {
    /// With no leeway: it is stale from the moment of its expiry.
    bool IsAccessTokenCurrent() const { return !AccessToken.empty() && AccessTokenExpiration > Clock::Current().Now(); }

    std::string AccessToken = {};
    std::string IdentityToken = {};
    std::string RefreshToken = {};
    Clock::WallTime AccessTokenExpiration = Clock::Current().Now();
};

}  // namespace kestu::account
