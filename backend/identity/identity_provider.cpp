/*
 * Signs people in on a browser page and turns each sign-in into tokens for one client. Authorize
 * checks the request, stores a code under its digest and redirects with the code itself. Token
 * then trades that code, or a refresh token, for signed tokens made by IssueTokens. Accounts,
 * codes and refresh tokens are records in the store, and whatever must be looked up and changed
 * together runs inside Atomically. Failures reach the client as OAuth error names, while a mistake
 * in the form shows the sign-in page again.
 */
#include "backend/identity/identity_provider.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "backend/http/pages.h"
#include "backend/security/crypto.h"

namespace kestu::backend {
namespace {

constexpr std::time_t kCodeSeconds = 300;
// The lifetime of identity tokens is fixed; that of access tokens comes from the settings.
constexpr std::time_t kIdentitySeconds = 3600;
// A SHA-256 digest has 32 bytes, which unpadded base64url writes as 43 characters.
constexpr std::size_t kChallengeLength = 43;
constexpr std::size_t kMaxEmailLength = 254;

/// Whether the address is the registered one, but for its port.
bool IsRegistered(std::string address, std::string_view registered) {
    const std::string_view host = "http://127.0.0.1:";
    if (address.starts_with(host)) {
        const std::size_t colon = host.size() - 1;
        address.erase(colon, address.find_first_not_of("0123456789", host.size()) - colon);
    }
    return address == registered;
}

bool HasScope(const std::string& scopes, const std::string& scope) {
    // The added spaces make this a match of whole words, also at either end: "openid" is found in
    // "openid email" but not in "openid2 email".
    return (" " + scopes + " ").find(" " + scope + " ") != std::string::npos;
}

bool IsEmail(const std::string& text) {
    const std::size_t at = text.find('@');
    // Needs something on both sides of the first @, so "a@b" is the shortest that passes. Spaces
    // and control characters are refused. The letters are taken as unsigned because isgraph is
    // undefined for negative values.
    return at != std::string::npos && at > 0 && at + 1 < text.size() && text.size() <= kMaxEmailLength &&
           std::ranges::all_of(text, [](unsigned char letter) { return std::isgraph(letter); });
}

/// Codes and refresh tokens are stored by digest, so that the database holds nothing to sign in with.
std::string KeyOf(const std::string& secret) {
    // A plain digest without salt is enough here, since the secrets come from RandomId and are too
    // random to guess. It also lets a record be found by its secret.
    return Hex(Sha256(secret));
}

/// The OAuth error of an authorization request, if it has one.
std::optional<std::string> FaultOf(const Request& request) {
    if (request.Parameter("response_type") != "code") return "unsupported_response_type";
    if (request.Parameter("code_challenge_method") != "S256" ||
        request.Parameter("code_challenge").size() != kChallengeLength)
        return "invalid_request";
    if (!HasScope(request.Parameter("scope"), "openid")) return "invalid_scope";
    // The audience may be left out, but one that is sent must be the API's, even if it is empty.
    if (request.Parameters.contains("audience") && request.Parameter("audience") != kApiAudience)
        return "access_denied";
    return std::nullopt;
}

// Call this only once the redirect address has been found to be registered, because it sends the
// browser wherever the request says. The result is not encoded, so it must be plain text such as
// an error name or a hexadecimal code; the state is the client's own text and is encoded.
Response ReturnToClient(const Request& request, const std::string& result) {
    const std::string state = request.Parameter("state");
    return Redirect(request.Parameter("redirect_uri") + "?" + result +
                    (state.empty() ? "" : "&state=" + PercentEncode(state)));
}

Response TokenError(const char* error) {
    return JsonResponse({{"error", error}}, 400);
}

// Shown instead of a redirect, since a browser must not be sent to an address that is not
// registered.
Response UnknownClientPage() {
    return NoticePage(400, "Something went wrong", "The application or its return address is not registered.");
}

}  // namespace

IdentityProvider::IdentityProvider(Store& store, const Tokens& tokens, Settings settings)
    : _store(store), _tokens(tokens), _settings(std::move(settings)) {
    for (const char* kind : {"Code", "RefreshToken"}) {
        // Codes that were never redeemed and refresh tokens that were never used again are cleared
        // at the start. Records without an expiry stay, and Refresh gives them one.
        for (const Json& record : _store.All(kind))
            if (record.contains("expiry") && record["expiry"] <= std::time(nullptr)) _store.Erase(kind, record["id"]);
    }
}

// The handlers hold a pointer to this provider, so it has to outlive their use by the router.
void IdentityProvider::AddEndpoints(Router& router) {
    router.Add("GET /.well-known/openid-configuration", [this](const Request&) { return JsonResponse(Discovery()); });
    router.Add("GET /.well-known/jwks.json", [this](const Request&) { return JsonResponse(_tokens.KeySet()); });
    router.Add("POST /oauth/token", [this](const Request& request) {
        Response response = Token(request);
        // The reply carries credentials, which no cache may keep.
        response.Headers["Cache-Control"] = "no-store";
        return response;
    });
    router.Add("POST /oauth/revoke", [this](const Request& request) { return Revoke(request); });
    for (const char* route : {"GET /userinfo", "POST /userinfo"}) {
        router.Add(route, [this](const Request& request) {
            // Throws a 401 if the token does not pass, so the reply below is made only for a known
            // user.
            const User user = _tokens.Authenticate(request);
            // Registering does not check that the address belongs to the user, so it is reported
            // as unverified.
            return JsonResponse({{"sub", user.Id}, {"email", user.Email}, {"email_verified", false}});
        });
    }
}

void IdentityProvider::AddPages(Router& router) {
    // Signing in and registering hash the password.
    router.Add("GET /authorize", [this](const Request& request) { return Authorize(request); });
    router.Add("POST /authorize", [this](const Request& request) { return Authorize(request); }, Pool::Hashing);
    router.Add("GET /v2/logout", [this](const Request& request) { return Logout(request); });
}

// The two addresses that a browser opens are on the pages' origin, the rest on the other. The
// paths must match the routes added above, and the issuer must equal the "iss" that IssueTokens
// writes, with its final slash, because clients compare the two.
Json IdentityProvider::Discovery() const {
    return {{"issuer", _settings.Origin + "/"},
            {"authorization_endpoint", _settings.PagesOrigin + "/authorize"},
            {"end_session_endpoint", _settings.PagesOrigin + "/v2/logout"},
            {"token_endpoint", _settings.Origin + "/oauth/token"},
            {"revocation_endpoint", _settings.Origin + "/oauth/revoke"},
            {"userinfo_endpoint", _settings.Origin + "/userinfo"},
            {"jwks_uri", _settings.Origin + "/.well-known/jwks.json"},
            {"scopes_supported", {"openid", "profile", "email", "offline_access", "api:all"}},
            {"response_types_supported", {"code"}},
            {"grant_types_supported", {"authorization_code", "refresh_token"}},
            {"subject_types_supported", {"public"}},
            {"id_token_signing_alg_values_supported", {"ES256"}},
            {"token_endpoint_auth_methods_supported", {"none"}},
            {"revocation_endpoint_auth_methods_supported", {"none"}},
            {"code_challenge_methods_supported", {"S256"}}};
}

Response IdentityProvider::Authorize(const Request& request) {
    // Comes first, because the faults found after it are reported by redirecting to this very
    // address.
    if (request.Parameter("client_id") != kClientId || !IsRegistered(request.Parameter("redirect_uri"), kRedirectUrl))
        return UnknownClientPage();
    if (const auto fault = FaultOf(request)) return ReturnToClient(request, "error=" + *fault);
    // GET and POST pass the same checks, so the form cannot be posted with parameters that would
    // not have shown it.
    if (request.Method == "GET") return SignInPage(200);

    const std::string email = LowerCase(request.Parameter("email"));
    const std::string password = request.Parameter("password");
    try {
        const User user =
            request.Parameter("action") == "register" ? Register(email, password) : SignIn(email, password);
        const std::string code = RandomId();
        // The code is tied to what was asked for: RedeemCode compares the challenge and the
        // redirect address, and IssueTokens passes on the scope and nonce. Only the redirect below
        // holds the code itself.
        _store.Put("Code", {{"id", KeyOf(code)},
                            {"userId", user.Id},
                            {"email", user.Email},
                            {"scope", request.Parameter("scope")},
                            {"nonce", request.Parameter("nonce")},
                            {"challenge", request.Parameter("code_challenge")},
                            {"redirect", request.Parameter("redirect_uri")},
                            {"expiry", std::time(nullptr) + kCodeSeconds}});
        return ReturnToClient(request, "code=" + code);
    } catch (const HttpError& error) {
        // Expected refusals, such as a wrong password (403) or an address already taken (409),
        // return to the form with their status and message. Other exceptions pass through.
        return SignInPage(error.Status, email, error.what());
    }
}

// The browser is given no cookie, so there is nothing to end here.
Response IdentityProvider::Logout(const Request& request) const {
    const std::string address = request.Parameter("returnTo");
    if (address.empty()) return NoticePage(200, "Signed out", "You can close this tab.");
    // Here the port counts too, unlike in the return from a sign-in.
    if (request.Parameter("client_id") != kClientId || address != _settings.PostLogoutRedirectUrl)
        return UnknownClientPage();
    return Redirect(address);
}

User IdentityProvider::Register(const std::string& email, const std::string& password) {
    if (!IsEmail(email)) throw HttpError(400, "Please enter a valid e-mail address.");
    // The size is in bytes, so a letter outside ASCII counts as more than one in UTF-8.
    if (password.size() < kMinPasswordLength)
        throw HttpError(400, fmt::format("Your password needs at least {} characters.", kMinPasswordLength));

    const User user{RandomId(), email};
    // Hashing is slow on purpose, so it is done before the store is entered.
    const std::string hash = HashPassword(password);
    // Looking and adding are one step. Otherwise two registrations of one address could both find
    // it free, and the later would replace the earlier.
    _store.Atomically([&] {
        if (_store.Find("Account", email)) throw HttpError(409, "There is already an account with this address.");
        _store.Put("Account", {{"id", email}, {"userId", user.Id}, {"passwordHash", hash}});
    });
    return user;
}

User IdentityProvider::SignIn(const std::string& email, const std::string& password) const {
    const auto account = _store.Find("Account", email);
    // An unknown address is hashed as long as a known one, so that the time does not tell who has an account.
    const auto unknown = [] {
        // Made once, at the first unknown address, from a random password that is not kept.
        static const std::string hash = HashPassword(RandomId());
        return hash;
    };
    // The password is checked before asking whether there is an account, so both cases do this
    // work. They also share one message below.
    const bool matches = PasswordMatches(account ? Text(*account, "passwordHash") : unknown(), password);
    if (!account || !matches) throw HttpError(403, "Wrong e-mail address or password.");
    return {Text(*account, "userId"), email};
}

Response IdentityProvider::Token(const Request& request) {
    if (request.Parameter("client_id") != kClientId) return TokenError("invalid_client");
    const std::string type = request.Parameter("grant_type");
    if (type == "authorization_code") return RedeemCode(request);
    if (type == "refresh_token") return Refresh(request);
    return TokenError("unsupported_grant_type");
}

Response IdentityProvider::RedeemCode(const Request& request) {
    const std::string key = KeyOf(request.Parameter("code"));
    Json grant;
    // Finding and erasing are one step, so a code works once even if two requests bring it
    // together. A failed attempt uses it up as well.
    _store.Atomically([&] {
        grant = _store.Find("Code", key).value_or(nullptr);
        _store.Erase("Code", key);
    });
    // The null check must come first, as the others read fields. A code stored at 1000 expires at
    // 1300 and is still taken in that second, but not at 1301. The redirect address must be the
    // one used before, port included, and the verifier must hash to the challenge, which shows
    // that the same client began the sign-in.
    if (grant.is_null() || grant["expiry"] < std::time(nullptr) ||
        Text(grant, "redirect") != request.Parameter("redirect_uri") ||
        !SameSecret(Text(grant, "challenge"), Base64Url(Sha256(request.Parameter("code_verifier")))))
        return TokenError("invalid_grant");

    Json reply = IssueTokens(grant);
    if (HasScope(grant["scope"], "offline_access")) {
        const std::string token = RandomId();
        // The nonce is not kept, as it belongs to this one sign-in.
        KeepRefreshToken(token, {{"userId", grant["userId"]}, {"email", grant["email"]}, {"scope", grant["scope"]}});
        reply["refresh_token"] = token;
    }
    return JsonResponse(reply);
}

// Stores the grant under the token's digest, so a second call with the same token writes the same
// record with a later expiry. With a lifetime of 100 seconds, a use at 1050 moves the end from
// 1100 to 1150.
void IdentityProvider::KeepRefreshToken(const std::string& token, Json grant) {
    grant["id"] = KeyOf(token);
    grant["expiry"] = std::time(nullptr) + _settings.RefreshTokenLifetime.count();
    _store.Put("RefreshToken", grant);
}

// The token is not rotated, because the application may refresh several times at once; each use renews it. Tokens
// kept before they expired hold no expiry, and get one now.
Response IdentityProvider::Refresh(const Request& request) {
    const std::string token = request.Parameter("refresh_token");
    std::optional<Json> grant;
    // One step, so that a revocation cannot fall between finding the token and storing it again,
    // which would bring it back.
    _store.Atomically([&] {
        grant = _store.Find("RefreshToken", KeyOf(token));
        if (!grant) return;
        if (grant->contains("expiry") && (*grant)["expiry"] <= std::time(nullptr)) {
            _store.Erase("RefreshToken", KeyOf(token));
            grant.reset();
        } else {
            KeepRefreshToken(token, *grant);
        }
    });
    return grant ? JsonResponse(IssueTokens(*grant)) : TokenError("invalid_grant");
}

// RFC 7009: a token that is unknown, or no refresh token, is as good as revoked. Access tokens are not kept, and last
// their short lifetime.
Response IdentityProvider::Revoke(const Request& request) {
    if (request.Parameter("client_id") != kClientId) return JsonResponse({{"error", "invalid_client"}}, 401);
    // A request without the parameter is malformed, unlike one whose token is merely unknown.
    if (!request.Parameters.contains("token")) return TokenError("invalid_request");
    _store.Erase("RefreshToken", KeyOf(request.Parameter("token")));
    return JsonResponse(Json::object());
}

Json IdentityProvider::IssueTokens(const Json& grant) const {
    const std::time_t now = std::time(nullptr);
    const std::time_t lifetime = _settings.TokenLifetime.count();
    Json access{{"iss", _settings.Origin + "/"}, {"sub", grant["userId"]}, {"email", grant["email"]}, {"iat", now}};
    // Copied before the audience is set, so that each token gets its own: the access token is for
    // the API, the identity token for the client. Authenticate accepts only the first.
    Json identity = access;
    access.update({{"aud", kApiAudience}, {"exp", now + lifetime}, {"scope", grant["scope"]}});
    identity.update({{"aud", kClientId}, {"exp", now + kIdentitySeconds}});
    // Returned as the client sent it, so that it can tie the identity token to its request.
    if (!Text(grant, "nonce").empty()) identity["nonce"] = grant["nonce"];
    return {{"token_type", "Bearer"},
            {"access_token", _tokens.Sign(access)},
            {"id_token", _tokens.Sign(identity)},
            {"expires_in", lifetime},
            {"scope", grant["scope"]}};
}

}  // namespace kestu::backend
