#pragma once

#include "account/authentication/mobile_browser.h"
#include "engine/base/callback.h"

namespace kestu::account {

struct TavloAuthClientOptions {
    std::shared_ptr<MobileBrowser> Browser = {};
    /// Gets the address that the browser is sent back to, and sees that it reaches `Browser`.
    Callback<std::string> OnRedirect = {};
    std::string ClientId = {};
    /// The provider's, without a scheme.
    std::string Domain = {};
    std::string Scope = "openid profile email offline_access";
    std::string Audience = {};
    bool LoadProfile = true;
    /// Without them, "/mobile" at the provider's domain.
    std::optional<std::string> RedirectUri = {}, PostLogoutRedirectUri = {};
    std::chrono::seconds Leeway = std::chrono::minutes(5);
};

/// Sets the OpenID Connect client up for the application, and turns its failures into results.
class TavloAuthClient final : public Object {
public:
    using Parameters = platform::OidcClient::Parameters;

    explicit TavloAuthClient(TavloAuthClientOptions options);
    ~TavloAuthClient() override { Expire(); }

    MobileBrowser& Browser() const { return *_options.Browser; }

    Task<platform::LoginResult> LoginAsync(Parameters extraParameters = {});
    Task<std::optional<platform::RefreshTokenResult>> RefreshTokenAsync(std::string refreshToken,
                                                                        Parameters extraParameters = {});
    /// The provider's logout page, given the identity token as a hint; a success without a browser where the provider
    /// has none.
    Task<platform::BrowserResultType> LogoutAsync(std::string identityToken);
    /// Where the provider can revoke it. Never throws.
    Task<bool> RevokeRefreshTokenAsync(std::string refreshToken);

private:
    Parameters GetFrontChannelExtraParameters(Parameters customParameters) const;
    /// None if the provider has no logout page.
    Task<std::optional<std::string>> LogoutAddress(std::string returnTo, std::string identityToken);
    static Task<bool> IsServed(std::string page);
    void DismissBrowser();

    TavloAuthClientOptions _options;
    platform::OidcClient _oidcClient;
};

}  // namespace kestu::account
