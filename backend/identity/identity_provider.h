#pragma once

#include <chrono>
#include <string>

#include "backend/http/router.h"
#include "backend/security/tokens.h"
#include "backend/storage/store.h"

namespace kestu::backend {

inline constexpr const char* kClientId = "kestu-desktop";
/// The registered sign-in return, to which the application adds the port it listens on (RFC 8252).
inline constexpr const char* kRedirectUrl = "http://127.0.0.1/callback";

/// OpenID Connect for one public client: the authorization code flow with PKCE, refresh, and revocation (RFC 7009).
class IdentityProvider {
public:
    struct Settings {
        std::string Origin;
        /// Where a browser is sent: plain HTTP, since no browser trusts our authority.
        std::string PagesOrigin;
        std::chrono::seconds TokenLifetime;
        /// From a refresh token's last use.
        std::chrono::seconds RefreshTokenLifetime;
        /// The registered return after a sign-out, matched exactly as every provider does.
        std::string PostLogoutRedirectUrl;
    };

    IdentityProvider(Store& store, const Tokens& tokens, Settings settings);

    void AddEndpoints(Router& router);
    void AddPages(Router& router);

private:
    Json Discovery() const;
    Response Authorize(const Request& request);
    Response Logout(const Request& request) const;
    User Register(const std::string& email, const std::string& password);
    User SignIn(const std::string& email, const std::string& password) const;
    Response Token(const Request& request);
    Response RedeemCode(const Request& request);
    Response Refresh(const Request& request);
    Response Revoke(const Request& request);
    void KeepRefreshToken(const std::string& token, Json grant);
    Json IssueTokens(const Json& grant) const;

    Store& _store;
    const Tokens& _tokens;
    Settings _settings;
};

}  // namespace kestu::backend
