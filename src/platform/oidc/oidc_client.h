#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/tasks/task.h"
#include "platform/oidc/oidc_results.h"

namespace kestu::platform {

struct BrowserOptions {
    std::string StartUrl, EndUrl;
};

class IBrowser {
public:
    virtual ~IBrowser() = default;

    /// Shows the start address, until the user is sent on to the end address or gives up.
    virtual Task<BrowserResult> InvokeAsync(BrowserOptions options) = 0;
};

class ILogger {
public:
    enum class Level { Trace, Debug, Information, Warning, Error, Critical };

    virtual ~ILogger() = default;

    virtual bool IsEnabled(Level level) const = 0;
    virtual void Log(Level level, std::string_view message, std::string_view exception) = 0;
};

class ILoggerProvider {
public:
    virtual ~ILoggerProvider() = default;

    virtual std::unique_ptr<ILogger> CreateLogger(std::string_view categoryName) const = 0;
};

struct OidcClientOptions {
    /// The provider's issuer, below which its discovery document lies.
    std::string Authority;
    std::string ClientId;
    std::string Scope;
    /// Whether a sign-in also asks for the user info.
    bool LoadProfile;
    std::shared_ptr<IBrowser> Browser;
    std::string RedirectUri, PostLogoutRedirectUri;
    std::chrono::seconds ClockSkew;
    std::shared_ptr<ILoggerProvider> LoggerProvider;
};

/// An OpenID Connect client without a secret: the authorization code flow with PKCE, and refresh. It learns all else
/// from the provider, afresh for each operation, so that keys may change at any time. What fails throws, with a
/// message that is safe to log.
class OidcClient final : public Object {
public:
    using Parameters = std::map<std::string, std::string>;

    explicit OidcClient(OidcClientOptions options);
    ~OidcClient() override { Expire(); }

    const OidcClientOptions& Options() const { return _options; }

    /// `redirectUri` is that of the options, or what a listener has made of it. The extra parameters go with the
    /// authorization request, the token ones with the code's exchange.
    Task<LoginResult> LoginAsync(std::string redirectUri, Parameters extraParameters, Parameters tokenParameters);
    /// A refusal that ends the grant (invalid_grant, invalid_client or unauthorized_client) is an error result; what
    /// else fails throws, other refusals as WebRequestError.
    Task<RefreshTokenResult> RefreshTokenAsync(std::string refreshToken, Parameters extraParameters);
    /// Empty if the provider names none, or cannot be asked.
    Task<std::string> EndSessionEndpoint();
    /// At the provider's revocation endpoint (RFC 7009). False, and logged, if it names none or cannot be reached.
    Task<bool> RevokeRefreshTokenAsync(std::string refreshToken);

private:
    struct Provider;

    Task<Provider> Discover();
    /// None if the provider refuses the access token there.
    Task<std::optional<Parameters>> UserInfo(std::string endpoint, std::string accessToken);
    Task<RefreshTokenResult> RequestTokens(std::string endpoint, Parameters grant);
    Parameters ValidatedClaims(std::string_view identityToken, const Provider& provider, std::string nonce) const;
    void Report(ILogger::Level level, std::string_view message, std::string_view exception = {}) const;

    OidcClientOptions _options;
    std::unique_ptr<ILogger> _logger;
};

}  // namespace kestu::platform
