/*
 * Signs a user in with OpenID Connect's authorization code flow and PKCE, and later refreshes or
 * revokes the tokens. Each public operation begins with Discover, which fetches the provider's
 * addresses and keys anew, so nothing about the provider is kept between calls. LoginAsync sends
 * the browser to the provider, trades the code that comes back for tokens in RequestTokens, and
 * takes claims only from an identity token that ValidatedClaims has checked. A failed login
 * throws, while revoking and EndSessionEndpoint log a failure and return a plain value.
 */
#include "platform/oidc/oidc_client.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/base/clock.h"
#include "engine/base/strings.h"
#include "engine/http/uri.h"
#include "engine/http/web_request.h"
#include "platform/crypto.h"
#include "platform/oidc/json_web_token.h"

namespace kestu::platform {
namespace {

using nlohmann::json;
using Parameters = OidcClient::Parameters;

/// Of the provider's back-channel: what it answers is small, and a user waits for it.
constexpr std::chrono::seconds kProviderTimeout{10};

Parameters QueryOf(std::string_view address) {
    const auto uri = Uri::Parse(address);
    if (!uri) throw OidcError("The browser brought no reply.", OidcError::Cause::Cancel);
    std::string query = uri->Query;
    // Has to come before decoding, so that an encoded plus survives: "a%2Bb+c" becomes "a+b c".
    std::ranges::replace(query, '+', ' ');
    Parameters parameters;
    for (const std::string_view pair : Split(query, '&')) {
        if (const auto equals = pair.find('='); equals != std::string_view::npos)
            parameters.try_emplace(PercentDecode(pair.substr(0, equals)), PercentDecode(pair.substr(equals + 1)));
    }
    return parameters;
}

std::string_view WithoutSlash(std::string_view address) {
    // Cuts all the slashes at the end. If there is nothing else, find_last_not_of gives npos, and
    // adding 1 wraps to 0, an empty view.
    return address.substr(0, address.find_last_not_of('/') + 1);
}

/// Empty if the document names none. Passwords and tokens go there, so only this machine may do without TLS.
std::string Endpoint(const json& discovery, const std::string& name) {
    const std::string address = TextOf(discovery, name);
    if (address.empty()) return address;
    if (const auto uri = Uri::Parse(address); uri && uri->IsWeb()) {
        // Splitting at slashes gives the scheme, an empty piece, then the authority.
        const std::string_view authority = Split(uri->Location, '/').at(2);
        // A port may follow the loopback address. An "@" is refused, because what stands before it
        // is a user name and not the host.
        const bool loopback = Split(authority, ':').front() == "127.0.0.1" && authority.find('@') == authority.npos;
        if (uri->Scheme == "https" || loopback) return address;
    }
    throw OidcError(fmt::format("The provider's {} is not secure.", name));
}

// What is not a text is kept as its JSON: true becomes "true", and a list keeps its brackets and
// quotes.
Parameters AsTexts(const json& object) {
    Parameters texts;
    for (const auto& [name, value] : object.items())
        texts[name] = value.is_string() ? value.get<std::string>() : value.dump();
    return texts;
}

/// A provider need not say; an hour is then the usual.
std::chrono::seconds StatedLifetime(const json& reply) {
    constexpr double kUsual = 3600, kLongest = 10 * 365 * 24 * 3600;
    const json stated = reply.value("expires_in", json());
    const double seconds =
        stated.is_number() ? stated.get<double>() : ParseInt(TextOf(reply, "expires_in")).value_or(kUsual);
    // Clamped before the cast, so that a negative lifetime becomes 0 and a huge one cannot
    // overflow here or when it is added to a time.
    return std::chrono::seconds(static_cast<long>(std::clamp(seconds, 0., kLongest)));
}

/// A JWT's own lifetime, from its issue to its expiry, rules where it is shorter than the reply says. Both count from
/// when the request was sent, since the device's clock need not agree with the provider's.
std::chrono::seconds AccessTokenLifetime(const std::string& accessToken, std::chrono::seconds stated) {
    try {
        const JsonWebToken token(accessToken);
        const json& claims = token.Claims();
        const json issued = claims.value("iat", json()), expiry = claims.value("exp", json());
        if (issued.is_number_integer() && expiry.is_number_integer())
            return std::clamp(std::chrono::seconds(expiry.get<std::int64_t>() - issued.get<std::int64_t>()),
                              std::chrono::seconds(0), stated);
    } catch (const std::exception&) {
        // An opaque token.
    }
    return stated;
}

/// The OAuth error code that a refusal names, such as "invalid_grant".
std::string ErrorCodeOf(const WebRequestError& error) {
    std::string code;
    try {
        code = TextOf(ParseObject(error.Text, "The token error"), "error");
    } catch (const std::exception&) {
        // Not JSON: the status has to do.
    }
    // The fallback is none of the codes in EndsTheGrant, so a refusal that cannot be read does not
    // end the session.
    return code.empty() ? fmt::format("HTTP status {}", error.Status) : code;
}

std::string RandomText() {
    // 32 bytes make 43 characters of base64, the least that PKCE accepts for a verifier.
    return ToBase64Url(RandomBytes(32));
}

/// RFC 6749, section 5.2: these say that the grant or the client is dead; any other refusal may pass, as after a
/// failure of the network or the provider.
bool EndsTheGrant(const std::string& code) {
    return code == "invalid_grant" || code == "invalid_client" || code == "unauthorized_client";
}

// Takes the request by value, since the coroutine may still need it after the caller's expression
// is over. Its timeout replaces any that the caller has set.
Task<json> Fetch(WebRequest request, std::string_view subject) {
    request.Headers.emplace_back("accept", "application/json");
    request.Timeout = kProviderTimeout;
    co_return ParseObject((co_await SendWebRequest(std::move(request))).Body, subject);
}

}  // namespace

// An endpoint is empty if the provider does not name it.
struct OidcClient::Provider {
    std::string Issuer;
    std::string AuthorizationEndpoint, TokenEndpoint, UserInfoEndpoint, EndSessionEndpoint, RevocationEndpoint;
    json Keys;
};

// The logger comes from `_options`, as the parameter has been moved from by then. That needs
// `_options` to be declared before `_logger`.
OidcClient::OidcClient(OidcClientOptions options)
    : _options(std::move(options)), _logger(_options.LoggerProvider->CreateLogger("OidcClient")) {}

Task<LoginResult> OidcClient::LoginAsync(std::string redirectUri, Parameters extraParameters,
                                         Parameters tokenParameters) {
    Report(ILogger::Level::Information, "Starting authentication request.");
    const Provider provider = co_await Discover();

    // The state ties the browser's reply to this request, and the nonce does so for the identity
    // token. The verifier shows the token endpoint that whoever brings the code also began the
    // login; only its hash passes through the browser.
    const std::string state = RandomText(), nonce = RandomText(), verifier = RandomText();
    Parameters request{{"response_type", "code"},
                       {"client_id", _options.ClientId},
                       {"redirect_uri", redirectUri},
                       {"scope", _options.Scope},
                       {"state", state},
                       {"nonce", nonce},
                       {"code_challenge", ToBase64Url(Sha256(verifier))},
                       {"code_challenge_method", "S256"}};
    // Merging leaves existing entries alone, so the extra parameters can add to the request but
    // not replace what is set above.
    request.merge(extraParameters);
    const std::string page = WithQuery(provider.AuthorizationEndpoint, {request.begin(), request.end()});
    const BrowserResult shown = co_await _options.Browser->InvokeAsync({page, redirectUri});
    if (shown.Outcome != BrowserResultType::Success)
        throw OidcError("The browser did not finish.", OidcError::Cause::Cancel);

    Parameters reply = QueryOf(shown.Response);
    // Checked before the rest of the reply is believed, even an error. A missing state reads as
    // empty and fails as well.
    if (reply["state"] != state) throw OidcError("The reply's state is not the request's.");
    // The user said no at the provider, or left its pages.
    if (reply.contains("error"))
        throw OidcError("The provider refused: " + reply["error"],
                        reply["error"] == "access_denied" ? OidcError::Cause::Cancel : OidcError::Cause::Failure);
    if (reply["code"].empty()) throw OidcError("The reply has no code.");

    // Here the caller's map is the one merged into, so its entries stay where names meet. The
    // client id is no part of this, as RequestTokens sets it last.
    tokenParameters.merge(Parameters{{"grant_type", "authorization_code"},
                                     {"code", reply["code"]},
                                     {"code_verifier", verifier},
                                     {"redirect_uri", redirectUri}});
    const RefreshTokenResult tokens = co_await RequestTokens(provider.TokenEndpoint, std::move(tokenParameters));
    LoginResult result{.AccessToken = tokens.AccessToken,
                       .IdentityToken = tokens.IdentityToken,
                       .RefreshToken = tokens.RefreshToken,
                       .AccessTokenExpiration = tokens.AccessTokenExpiration,
                       .Claims = ValidatedClaims(tokens.IdentityToken, provider, nonce)};

    if (_options.LoadProfile && !provider.UserInfoEndpoint.empty()) {
        if (auto profile = co_await UserInfo(provider.UserInfoEndpoint, tokens.AccessToken)) {
            // The access token alone does not prove whose profile this is. A profile without a
            // subject fails as well, since Validate has made sure that the token names one.
            if ((*profile)["sub"] != result.Claims["sub"]) throw OidcError("The user info is about somebody else.");
            // Only adds claims; where both have one, the identity token's stays.
            result.Claims.merge(*profile);
        }
    }
    Report(ILogger::Level::Information, "Authentication request success.");
    co_return result;
}

Task<std::optional<Parameters>> OidcClient::UserInfo(std::string endpoint, std::string accessToken) {
    try {
        co_return AsTexts(co_await Fetch({.Url = endpoint, .Headers = {{"authorization", "Bearer " + accessToken}}},
                                         "The user info"));
    } catch (const WebRequestError& error) {
        // A token bound to an API (RFC 8707) may be refused here; the validated identity token speaks for the user.
        if (error.Status != 401 && error.Status != 403) throw;
        Report(ILogger::Level::Information,
               "The user info refused the access token; the identity token's claims stand.");
    }
    co_return std::nullopt;
}

// Fails in two ways, which callers have to tell apart. A result with Error set means that the
// grant is dead and the user has to sign in again; an exception means that the same refresh token
// may still work later.
Task<RefreshTokenResult> OidcClient::RefreshTokenAsync(std::string refreshToken, Parameters extraParameters) {
    const Provider provider = co_await Discover();
    Parameters grant{{"grant_type", "refresh_token"}, {"refresh_token", refreshToken}};
    grant.merge(extraParameters);
    std::string refusal;
    try {
        RefreshTokenResult tokens = co_await RequestTokens(provider.TokenEndpoint, std::move(grant));
        // Called for its checks alone, and the claims are dropped. The empty nonce turns that one
        // comparison off.
        if (!tokens.IdentityToken.empty()) ValidatedClaims(tokens.IdentityToken, provider, "");
        co_return tokens;
    } catch (const WebRequestError& error) {
        // These are the statuses with which a token endpoint turns down a grant or a client;
        // others say nothing about the refresh token.
        if (error.Status != 400 && error.Status != 401) throw;
        refusal = ErrorCodeOf(error);
        if (!EndsTheGrant(refusal)) throw;
    }
    Report(ILogger::Level::Warning, "The provider refused the refresh token: " + refusal);
    co_return RefreshTokenResult{.Error = refusal};
}

// True only if the provider accepted the request. False covers a provider without a revocation
// endpoint as well as any failure, so a caller that is signing out can go on.
Task<bool> OidcClient::RevokeRefreshTokenAsync(std::string refreshToken) {
    try {
        const std::string endpoint = (co_await Discover()).RevocationEndpoint;
        if (endpoint.empty()) co_return false;
        const Parameters form{
            {"token", refreshToken}, {"token_type_hint", "refresh_token"}, {"client_id", _options.ClientId}};
        co_await SendWebRequest({.Method = "POST",
                                 .Url = endpoint,
                                 .Headers = {{"content-type", "application/x-www-form-urlencoded"}},
                                 .Body = EncodeQuery({form.begin(), form.end()}),
                                 .Timeout = kProviderTimeout});
        co_return true;
    } catch (const std::exception& error) {
        Report(ILogger::Level::Warning, "The refresh token could not be revoked.", error.what());
    }
    co_return false;
}

// Empty if discovery fails or the provider names no such page.
Task<std::string> OidcClient::EndSessionEndpoint() {
    try {
        co_return (co_await Discover()).EndSessionEndpoint;
    } catch (const std::exception& error) {
        Report(ILogger::Level::Warning, "Discovery failed.", error.what());
        co_return "";
    }
}

Task<OidcClient::Provider> OidcClient::Discover() {
    const std::string authority(WithoutSlash(_options.Authority));
    const json document =
        co_await Fetch({.Url = authority + "/.well-known/openid-configuration"}, "The discovery document");
    const std::string issuer = TextOf(document, "issuer");
    // A slash at the end makes no difference here. The issuer is still kept as the document writes
    // it, because Validate compares it with the token's letter by letter.
    if (WithoutSlash(issuer) != authority) throw OidcError("The discovery document names another issuer.");

    json keys = co_await Fetch({.Url = Endpoint(document, "jwks_uri")}, "The key set");
    // Endpoint throws for an address that is not secure, so a single bad one fails the whole
    // discovery, even if the caller would not have used it.
    co_return Provider{.Issuer = issuer,
                       .AuthorizationEndpoint = Endpoint(document, "authorization_endpoint"),
                       .TokenEndpoint = Endpoint(document, "token_endpoint"),
                       .UserInfoEndpoint = Endpoint(document, "userinfo_endpoint"),
                       .EndSessionEndpoint = Endpoint(document, "end_session_endpoint"),
                       .RevocationEndpoint = Endpoint(document, "revocation_endpoint"),
                       .Keys = std::move(keys)};
}

Task<RefreshTokenResult> OidcClient::RequestTokens(std::string endpoint, Parameters grant) {
    // Assigned and not merged, so no parameter from outside can replace it.
    grant["client_id"] = _options.ClientId;
    // Taken before the request, so that the expiry errs on the early side. If the reply takes 3
    // seconds and grants 3600, the token counts as expired 3600 seconds after sending, 3 before
    // the provider may think so.
    const Clock::WallTime sent = Clock::Current().Now();
    const json reply = co_await Fetch({.Method = "POST",
                                       .Url = endpoint,
                                       .Headers = {{"content-type", "application/x-www-form-urlencoded"}},
                                       .Body = EncodeQuery({grant.begin(), grant.end()})},
                                      "The token reply");
    const std::string accessToken = TextOf(reply, "access_token");
    if (accessToken.empty()) throw OidcError("The token reply has no access token.");
    const std::chrono::seconds lifetime = AccessTokenLifetime(accessToken, StatedLifetime(reply));
    co_return RefreshTokenResult{.AccessToken = accessToken,
                                 .IdentityToken = TextOf(reply, "id_token"),
                                 .RefreshToken = TextOf(reply, "refresh_token"),
                                 .ExpiresIn = lifetime,
                                 .AccessTokenExpiration = sent + lifetime};
}

Parameters OidcClient::ValidatedClaims(std::string_view identityToken, const Provider& provider,
                                       std::string nonce) const {
    const JsonWebToken token(identityToken);
    // Has to come before the claims are handed out, and throws if anything is amiss. The clock
    // skew allows for a device whose clock is somewhat off.
    token.Validate(provider.Keys, {.Issuer = provider.Issuer,
                                   .ClientId = _options.ClientId,
                                   .Nonce = std::move(nonce),
                                   .Now = Clock::Current().Now(),
                                   .Leeway = _options.ClockSkew});
    return AsTexts(token.Claims());
}

void OidcClient::Report(ILogger::Level level, std::string_view message, std::string_view exception) const {
    if (_logger->IsEnabled(level)) _logger->Log(level, message, exception);
}

}  // namespace kestu::platform
