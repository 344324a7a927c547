#include "account/api/authentication_manager.h"

#include "account/authentication/tavlo_auth_client.h"
#include "account/authentication/token_store.h"
#include "core/configuration/kestu_configuration.h"
#include "core/managers/app_manager.h"
#include "core/managers/service_manager.h"
#include "engine/data/description.h"
#include "engine/http/web_request.h"
#include "platform/browser.h"
#include "screens/api/login_window_properties.h"
#include "ui/dialogs/confirmation_dialog_window.h"

namespace kestu::account {

void AuthenticationManager::Describe(Description<AuthenticationManager>& type) {
    type.Name("AuthenticationManager");
    type.Operation("OnAuthReply", &AuthenticationManager::OnAuthReply);
}

namespace {

/// A fresh token's lifetime counts from now: the margin before its expiry is a quarter of that at most.
AuthenticationTokens FromProvider(std::string accessToken, std::string identityToken, std::string refreshToken,
                                  Clock::WallTime expiration) {
    const auto lifetime = std::chrono::duration_cast<std::chrono::seconds>(expiration - Clock::Current().Now());
    return {std::move(accessToken), std::move(identityToken), std::move(refreshToken), expiration,
            std::max(lifetime, std::chrono::seconds(0))};
}

}  // namespace

AuthenticationManager::AuthenticationManager() = default;
AuthenticationManager::~AuthenticationManager() = default;

void AuthenticationManager::OnCreate() {
    const auto& configuration = core::KestuConfiguration::Instance();
    _authClient = std::make_unique<TavloAuthClient>(TavloAuthClientOptions{
        .Browser = MobileBrowser::GetPlatformBrowser(),
        .OnRedirect = {this, &AuthenticationManager::OnAuthReply},
        .ClientId = configuration.AuthClientId(),
        .Domain = configuration.AuthDomain(),
        .Scope = "openid profile email offline_access api:all",
        .Audience = configuration.AuthAudience(),
        .RedirectUri = configuration.AuthRedirectUrl(),
        .PostLogoutRedirectUri = configuration.AuthLogutRedirectUrl(),
    });
    // Without a browser to go to, the user is never seen to come back; and a browser may not take the screen.
    platform::Browser::Current().LaunchFailed.Add(this, &AuthenticationManager::OnWebViewDismissed);
    platform::Browser::Current().Returned.Add(this, &AuthenticationManager::OnWebViewDismissed);
}

AuthenticationState AuthenticationManager::GetAuthenticationState() {
    return Statics::Get<AuthenticationState>();
}

void AuthenticationManager::SetAuthenticationState(AuthenticationState state) {
    if (std::exchange(Statics::Get<AuthenticationState>(), state) == state) return;
    Log("AuthenticationManager - State changed: {}", EnumName(state));
    core::ServiceManager::ClearServiceCache();
    Guarded([&] { core::Signals::Get<AuthenticationStateSignal>().Raise(state); });
}

AuthenticationTokens AuthenticationManager::Tokens() {
    const auto manager = Instance();
    return manager ? manager->_authenticationTokens : AuthenticationTokens();
}

int AuthenticationManager::Session() {
    return Instance()->_session;
}

// What a session hands out is its own: a token fetched while it waited may belong to whoever signed in since.
Task<std::optional<std::string>> AuthenticationManager::GetAccessTokenAsync() {
    const int session = Session();
    if (const auto held = Tokens(); !held.IsAccessTokenFresh()) {
        if (!held.RefreshToken.empty())
            co_await Instance()->RefreshIfDue();
        else if (!held.AccessToken.empty())
            Instance()->EndSession();  // The API would refuse it before long, and nothing can renew it.
    }
    if (Session() != session) co_return std::nullopt;
    const auto held = Tokens();
    if (!held.AccessToken.empty() && !held.IsAccessTokenCurrent()) Instance()->FailUnreachable();
    co_return held.AccessToken;
}

// The API's clock may run ahead of ours, or it may have stopped taking the token for reasons of its own.
Task<std::optional<std::string>> AuthenticationManager::RenewRefusedTokenAsync(std::string refused, int session) {
    if (Session() != session) co_return std::nullopt;
    if (const auto held = Tokens(); held.AccessToken == refused && !held.RefreshToken.empty())
        co_await Instance()->RefreshIfDue();
    if (Session() != session) co_return std::nullopt;
    const auto manager = Instance();
    const std::string token = Tokens().AccessToken;
    if (token == refused) {
        if (manager->_pause == Pause::Unreachable) manager->FailUnreachable();
        co_return std::string();
    }
    if (!Tokens().IsAccessTokenCurrent()) manager->FailUnreachable();
    co_return token;
}

void AuthenticationManager::OnRenewedTokenRefused(int session) {
    const auto manager = Instance();
    if (session != manager->_session) return;
    manager->_pause = Pause::RefusedAgain;
    manager->_nextRefreshTry = Clock::Current().Now() + kRefreshRetryInterval;
}

bool AuthenticationManager::IsTellingOfEndedSession() {
    const auto manager = Instance();
    return manager && ui::ConfirmationDialogWindow::Shows(manager->_endedNotice);
}

void AuthenticationManager::ShowLoginWindow(std::shared_ptr<screens::LoginWindowProperties> properties) {
    core::AppManager::SetView(core::ViewRequest::Open("LoginWindow", std::move(properties)));
}

Task<platform::LoginResult> AuthenticationManager::RequestLogin() {
    if (!_operation.expired()) co_return {.Error = "Authentication operation already in progress."};

    Log("AutheticationManager - Login");
    auto operation = BeginOperation();
    const platform::LoginResult result = co_await _authClient->LoginAsync();
    operation.reset();

    BeginSession();
    // Signing in over another account changes no state, and the caches would go on answering for that account.
    if (IsAuthenticated()) SetAuthenticationState(AuthenticationState::Unauthenticated);
    SetCredentials(
        FromProvider(result.AccessToken, result.IdentityToken, result.RefreshToken, result.AccessTokenExpiration));
    co_return result;
}

Task<bool> AuthenticationManager::RequestOfflineLogin() {
    AuthenticationTokens stored = LoadCredentials();
    if (stored.IsAccessTokenCurrent()) {
        SetCredentials(std::move(stored));
        co_return true;
    }
    if (stored.RefreshToken.empty()) {
        // It expired while the application was closed, and nothing can renew it.
        if (!stored.AccessToken.empty()) EndSession();
        co_return false;
    }
    co_return co_await RefreshAsync(stored.RefreshToken);
}

Task<> AuthenticationManager::RequestLoginAsGuest() {
    if (IsAuthenticated()) co_await RequestLogout();
    SetAuthenticationState(AuthenticationState::Guest);
}

Task<bool> AuthenticationManager::RequestLogout() {
    if (IsAuthenticated() && !co_await LogoutAsync()) co_return false;
    const std::string refreshToken = GetRefreshToken();
    UnsetCredentials();
    // A provider need not end the grant with the browser's session, and some have no logout page at all.
    if (!refreshToken.empty()) co_await _authClient->RevokeRefreshTokenAsync(refreshToken);
    co_return true;
}

Task<bool> AuthenticationManager::LogoutAsync() {
    Log("AutheticationManager - Logout");
    auto operation = BeginOperation();
    const platform::BrowserResultType outcome = co_await _authClient->LogoutAsync(_authenticationTokens.IdentityToken);
    operation.reset();
    co_return outcome == platform::BrowserResultType::Success;
}

// A rotating provider takes a refresh token that comes twice for a stolen one, and revokes the grant: so whoever finds
// the token stale while a refresh runs waits for that one. A refresh of an earlier session is no answer for this one.
Task<bool> AuthenticationManager::RefreshAsync(std::string refreshToken) {
    if (!_refresh || _refresh->Result.IsDone() || _refresh->Session != _session)
        _refresh = Refresh{_session, RunRefresh(std::move(refreshToken))};
    return _refresh->Result;
}

Task<bool> AuthenticationManager::RefreshIfDue() {
    const bool running = _refresh && !_refresh->Result.IsDone() && _refresh->Session == _session;
    // A token that the API refused may wait; one that has expired may not.
    const bool waits = _pause == Pause::Unreachable || _authenticationTokens.IsAccessTokenCurrent();
    if (!running && waits && Clock::Current().Now() < _nextRefreshTry) co_return false;
    co_return co_await RefreshAsync({});
}

Task<bool> AuthenticationManager::RunRefresh(std::string refreshToken) {
    Log("AutheticationManager - Refresh");
    // What the refresh renews: from the store, when nothing is held yet.
    const AuthenticationTokens renewed =
        _authenticationTokens.RefreshToken.empty() ? LoadCredentials() : _authenticationTokens;
    if (refreshToken.empty()) refreshToken = renewed.RefreshToken;
    if (refreshToken.empty()) co_return false;

    const int session = _session;
    const auto result = co_await _authClient->RefreshTokenAsync(refreshToken);
    if (session != _session) {
        // Its session has ended, and nobody else may use it; nor should it outlive the session at the provider.
        if (result && !result->RefreshToken.empty()) _authClient->RevokeRefreshTokenAsync(result->RefreshToken);
        co_return false;
    }
    if (!result) {
        // The provider could not be reached, or failed: the session stands, but each request should not try again.
        _pause = Pause::Unreachable;
        _nextRefreshTry = Clock::Current().Now() + kRefreshRetryInterval;
        co_return false;
    }
    if (result->IsError()) {
        EndSession();
        co_return false;
    }

    // Without a new refresh token the old one stays good (RFC 6749, section 6); nor need a refresh bring an identity
    // token, and the held one still says who signed in.
    _pause = Pause::None;
    _nextRefreshTry = {};
    SetCredentials(FromProvider(
        result->AccessToken, result->IdentityToken.empty() ? renewed.IdentityToken : result->IdentityToken,
        result->RefreshToken.empty() ? refreshToken : result->RefreshToken, result->AccessTokenExpiration));
    co_return true;
}

void AuthenticationManager::SetCredentials(AuthenticationTokens tokens) {
    _authenticationTokens = std::move(tokens);
    SaveCredentials(_authenticationTokens);
    SetAuthenticationState(_authenticationTokens.IsAccessTokenCurrent() ? AuthenticationState::Authenticated
                                                                        : AuthenticationState::Unauthenticated);
}

void AuthenticationManager::BeginSession() {
    ++_session;
    _pause = Pause::None;
    _nextRefreshTry = {};
}

void AuthenticationManager::UnsetCredentials() {
    BeginSession();
    _authenticationTokens = {};
    SetAuthenticationState(AuthenticationState::Unauthenticated);
    SaveCredentials(_authenticationTokens);
}

// The provider refused the refresh token, or a token has expired with none to renew it: every request would now be
// refused, and a dead token sent again would be refused again. The user hears of it once, also when it happened while
// the application was closed.
void AuthenticationManager::EndSession() {
    Log("AuthenticationManager - The session has ended.");
    if (IsAuthenticated()) {
        UnsetCredentials();
    } else {
        BeginSession();
        _authenticationTokens = {};
        SaveCredentials(_authenticationTokens);
    }
    if (ui::ConfirmationDialogWindow::Shows(_endedNotice)) return;
    _endedNotice = std::make_shared<ui::ConfirmationDialogWindowProperties>(
        "Session Ended", "Your session has ended. Please log in again to go on.",
        Callback<>{this, [this] { ShowLoginWindow(); }}, Callback<>{}, "Login", "");
    core::AppManager::SetView(core::ViewRequest::ConfirmationDialog(_endedNotice));
}

void AuthenticationManager::FailUnreachable() {
    if (!ui::ConfirmationDialogWindow::Shows(_unreachableNotice)) {
        _unreachableNotice = std::make_shared<ui::ConfirmationDialogWindowProperties>(
            "Sign-in Unavailable", "Sign-in cannot be reached for now. Please try again in a moment.", Callback<>{},
            Callback<>{}, "", "");
        core::AppManager::SetView(core::ViewRequest::ConfirmationDialog(_unreachableNotice));
    }
    throw WebRequestError(WebRequestError::Failure::Connection, "Sign-in cannot be reached for now.");
}

std::string AuthenticationManager::GetRefreshToken() const {
    const std::string& held = _authenticationTokens.RefreshToken;
    return held.empty() ? LoadCredentials().RefreshToken : held;
}

std::shared_ptr<AuthenticationManager::Operation> AuthenticationManager::BeginOperation() {
    auto operation = std::make_shared<Operation>();
    _operation = operation;
    return operation;
}

void AuthenticationManager::OnAuthReply(const std::string& value) {
    const auto operation = _operation.lock();
    if (!operation || operation->Cancelled) return;
    *operation = {.ReplyReceived = true};
    Log("AuthenticationManager - Auth reply received.");
    _authClient->Browser().OnAuthReply(value);
}

void AuthenticationManager::OnApplicationFocus(bool focused) {
    if (focused) OnWebViewDismissed();
}

// Nothing tells of a tab that is closed; but the user comes back, and no reply follows.
void AuthenticationManager::OnWebViewDismissed() {
    const auto operation = _operation.lock();
    if (!operation) return;
    Log("AutheticationManager - OnNativeWebResponseFinish.");
    if (operation->ReplyReceived) return;
    Log("AutheticationManager - Watching for auth reply.");
    operation->ListeningSince = Clock::Current().Now();
}

void AuthenticationManager::Update() {
    const auto operation = _operation.lock();
    if (!operation) return;
    const auto since = operation->ListeningSince;
    if (!since || Clock::Current().Now() - *since <= MAX_REPLY_TIME) return;
    Log("AutheticationManager - No auth reply received, assuming the user cancelled or was unable to complete the "
        "sign-in.");
    *operation = {.Cancelled = true};
    _authClient->Browser().OnAuthReply({});
}

}  // namespace kestu::account
