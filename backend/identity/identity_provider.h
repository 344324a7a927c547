#pragma once

#include <chrono>
#include <string>

#include "backend/http/router.h"
#include "backend/security/tokens.h"
#include "backend/storage/store.h"

namespace kestu::backend {

inline constexpr const char* kClientId = "kestu-desktop";
/// The registered addresses. The application adds the port it listens on (RFC 8252).
inline constexpr const char* kRedirectUrl = "http://127.0.0.1/callback";
inline constexpr const char* kPostLogoutRedirectUrl = "http://127.0.0.1/logout";

/// OpenID Connect for one public client: the authorization code flow with PKCE, and refresh.
class IdentityProvider {
public:
    struct Settings {
        std::string Origin;
        /// Where a browser is sent: plain HTTP, since no browser trusts our authority.
        std::string PagesOrigin;
        std::chrono::seconds TokenLifetime;
    };

    IdentityProvider(Store& store, const Tokens& tokens, Settings settings);

    void AddEndpoints(Router& router);
    void AddPages(Router& router);

private:
    Json Discovery() const;
    Response Authorize(const Request& request);
    User Register(const std::string& email, const std::string& password);
    User SignIn(const std::string& email, const std::string& password) const;
    Response Token(const Request& request);
    Response RedeemCode(const Request& request);
    Response Refresh(const Request& request) const;
    Json IssueTokens(const Json& grant) const;

    Store& _store;
    const Tokens& _tokens;
    Settings _settings;
};

}  // namespace kestu::backend
