#pragma once

#include <algorithm>
#include <string>

#include "engine/base/clock.h"

namespace kestu::account {

/// What a sign-in leaves behind. A missing token is empty.
struct AuthenticationTokens {
    /// A token sent this close to its expiry may arrive too late: it is renewed first.
    static constexpr std::chrono::seconds kRenewalMargin{30};

    /// With no leeway: it is stale from the moment of its expiry.
    bool IsAccessTokenCurrent() const { return !AccessToken.empty() && AccessTokenExpiration > Clock::Current().Now(); }
    /// Current beyond the renewal margin, or a quarter of its lifetime if that is shorter.
    bool IsAccessTokenFresh() const {
        const auto margin = std::min<std::chrono::seconds>(kRenewalMargin, AccessTokenLifetime / 4);
        return !AccessToken.empty() && AccessTokenExpiration - margin > Clock::Current().Now();
    }

    std::string AccessToken = {};
    std::string IdentityToken = {};
    std::string RefreshToken = {};
    Clock::WallTime AccessTokenExpiration = Clock::Current().Now();
    /// Unknown, and so long, for tokens from the store.
    std::chrono::seconds AccessTokenLifetime = std::chrono::seconds::max();
};

}  // namespace kestu::account
