#include "account/authentication/tavlo_auth_client.h"

#include "account/authentication/tavlo_auth_logger.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/http/uri.h"
#include "engine/http/web_request.h"
#include "platform/oidc/json_web_token.h"
#include "platform/oidc/redirect_listener.h"

namespace kestu::account {
namespace {

constexpr const char* kLogoutPath = "/v2/logout";

/// What the user is told: only a cancel is theirs, and only an outage passes by itself.
std::string LoginFailureText(const std::exception& error) {
    if (const auto* failure = dynamic_cast<const platform::OidcError*>(&error); failure && failure->IsCancel)
        return "Login cancelled.";
    if (const auto* failure = dynamic_cast<const WebRequestError*>(&error)) {
        const bool refused = failure->Status >= 400 && failure->Status < 500;
        if (!refused) return "Sign-in cannot be reached right now. Please check your connection and try again.";
    }
    return "Sign-in did not succeed. Please try again.";
}

/// The HTTP client validates every certificate and cannot be told otherwise, so there is nothing to install.
struct TavloCertificateHandler {
    TavloCertificateHandler() { Log("TavloCertificateHandler - Initialized"); }
    static void Initialize() { Statics::Get<TavloCertificateHandler>(); }
};

platform::OidcClientOptions CreateOidcClientOptions(const TavloAuthClientOptions& options) {
    const std::string authority = "https://" + options.Domain;
    return {.Authority = authority,
            .ClientId = options.ClientId,
            .Scope = options.Scope,
            .LoadProfile = options.LoadProfile,
            .Browser = options.Browser,
            .RedirectUri = options.RedirectUri.value_or(authority + "/mobile"),
            .PostLogoutRedirectUri = options.PostLogoutRedirectUri.value_or(authority + "/mobile"),
            .ClockSkew = options.Leeway,
            .LoggerProvider = std::make_shared<TavloAuthLoggerProvider>()};
}

}  // namespace

TavloAuthClient::TavloAuthClient(TavloAuthClientOptions options)
    : _options(std::move(options)), _oidcClient(CreateOidcClientOptions(_options)) {
    TavloCertificateHandler::Initialize();
}

Task<platform::LoginResult> TavloAuthClient::LoginAsync(Parameters extraParameters) {
    platform::LoginResult result;
    try {
        const platform::RedirectListener listener(_oidcClient.Options().RedirectUri, _options.OnRedirect);
        const Parameters parameters = GetFrontChannelExtraParameters(std::move(extraParameters));
        result = co_await _oidcClient.LoginAsync(listener.Address(), parameters, parameters);
    } catch (const std::exception& error) {
        LogError("TavloAuthClient - Exception during login: {}", error.what());
        result = {.Error = LoginFailureText(error)};
    }
    DismissBrowser();
    co_return result;
}

Task<std::optional<platform::RefreshTokenResult>> TavloAuthClient::RefreshTokenAsync(std::string refreshToken,
                                                                                     Parameters extraParameters) {
    std::optional<platform::RefreshTokenResult> result;
    try {
        result = co_await _oidcClient.RefreshTokenAsync(refreshToken, GetFrontChannelExtraParameters(extraParameters));
    } catch (const std::exception& error) {
        LogError("TavloAuthClient - Exception during token refresh: {}", error.what());
    }
    DismissBrowser();
    co_return result;
}

Task<bool> TavloAuthClient::RevokeRefreshTokenAsync(std::string refreshToken) {
    return _oidcClient.RevokeRefreshTokenAsync(std::move(refreshToken));
}

Task<platform::BrowserResultType> TavloAuthClient::LogoutAsync(std::string identityToken) {
    auto outcome = platform::BrowserResultType::UnknownError;
    const std::string endUrl = _oidcClient.Options().PostLogoutRedirectUri;
    Log("Using Post Logout URL '{}'. Ensure this is an Allowed Logout URL for application/client ID {}.", endUrl,
        _options.ClientId);
    try {
        // A sign-out that still waits holds the port.
        Browser().Cancel();
        const platform::RedirectListener listener(endUrl, _options.OnRedirect,
                                                  platform::RedirectListener::Port::AsWritten);
        const auto startUrl = co_await LogoutAddress(_options.PostLogoutRedirectUri.value_or(""), identityToken);
        if (startUrl) {
            outcome = (co_await Browser().InvokeAsync({*startUrl, endUrl})).Outcome;
        } else {
            Log("TavloAuthClient - The provider has no logout page; signing out here alone.");
            outcome = platform::BrowserResultType::Success;
        }
    } catch (const std::exception& error) {
        LogError("TavloAuthClient - Exception during logout: {}", error.what());
    }
    DismissBrowser();
    co_return outcome;
}

// A provider may serve its pages from another origin than its API, know only the standard way out, or neither: a
// browser sent to a page that is not there would only show an error.
Task<std::optional<std::string>> TavloAuthClient::LogoutAddress(std::string returnTo, std::string identityToken) {
    QueryParameters query{{"client_id", _options.ClientId}};
    std::string page = co_await _oidcClient.EndSessionEndpoint();
    if (!page.empty() && !identityToken.empty()) query.emplace_back("id_token_hint", identityToken);
    if (page.empty()) {
        page = _oidcClient.Options().Authority + kLogoutPath;
        if (!co_await IsServed(page)) co_return std::nullopt;
    }
    query.emplace_back(page.ends_with(kLogoutPath) ? "returnTo" : "post_logout_redirect_uri", returnTo);
    co_return WithQuery(page, query);
}

// Only a page that is plainly missing counts as missing: where the provider cannot be asked, the browser may fare
// better.
Task<bool> TavloAuthClient::IsServed(std::string page) {
    try {
        co_await SendWebRequest({.Url = page, .Timeout = std::chrono::seconds(10)});
    } catch (const WebRequestError& error) {
        co_return error.Status != 404;
    }
    co_return true;
}

// A provider with resource indicators (RFC 8707) takes no audience, and without a default resource would issue a token
// that the API refuses.
TavloAuthClient::Parameters TavloAuthClient::GetFrontChannelExtraParameters(Parameters customParameters) const {
    if (!_options.Audience.empty()) {
        customParameters.try_emplace("audience", _options.Audience);
        customParameters.try_emplace("resource", _options.Audience);
    }
    return customParameters;
}

void TavloAuthClient::DismissBrowser() {
    Log("TavloAuthClient - Dismissing browser");
    Browser().Dismiss();
}

}  // namespace kestu::account
