#include "account/api/authentication_manager.h"

#include "account/authentication/tavlo_auth_client.h"
#include "account/authentication/token_store.h"
#include "core/configuration/kestu_configuration.h"
#include "core/managers/app_manager.h"
#include "core/managers/service_manager.h"
#include "engine/data/description.h"
#include "platform/browser.h"
#include "screens/api/login_window_properties.h"

namespace kestu::account {

void AuthenticationManager::Describe(Description<AuthenticationManager>& type) {
    type.Name("AuthenticationManager");
    type.Operation("OnAuthReply", &AuthenticationManager::OnAuthReply);
}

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

Task<std::string> AuthenticationManager::GetAccessTokenAsync() {
    if (const auto held = Tokens(); !held.IsAccessTokenCurrent() && !held.RefreshToken.empty())
        co_await Instance()->RefreshAsync({});
    co_return Tokens().AccessToken;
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

    ++_session;
    // Signing in over another account changes no state, and the caches would go on answering for that account.
    if (IsAuthenticated()) SetAuthenticationState(AuthenticationState::Unauthenticated);
    SetCredentials({result.AccessToken, result.IdentityToken, result.RefreshToken, result.AccessTokenExpiration});
    co_return result;
}

Task<bool> AuthenticationManager::RequestOfflineLogin() {
    AuthenticationTokens stored = LoadCredentials();
    if (stored.IsAccessTokenCurrent()) {
        SetCredentials(std::move(stored));
        co_return true;
    }
    if (stored.RefreshToken.empty()) co_return false;
    co_return co_await RefreshAsync(stored.RefreshToken);
}

Task<> AuthenticationManager::RequestLoginAsGuest() {
    if (IsAuthenticated()) co_await RequestLogout();
    SetAuthenticationState(AuthenticationState::Guest);
}

Task<bool> AuthenticationManager::RequestLogout() {
    if (IsAuthenticated() && !co_await LogoutAsync()) co_return false;
    UnsetCredentials();
    co_return true;
}

Task<bool> AuthenticationManager::LogoutAsync() {
    Log("AutheticationManager - Logout");
    auto operation = BeginOperation();
    const platform::BrowserResultType outcome = co_await _authClient->LogoutAsync();
    operation.reset();
    co_return outcome == platform::BrowserResultType::Success;
}

// A rotating provider takes a refresh token that comes twice for a stolen one, and revokes the grant: so whoever finds
// the token stale while a refresh runs waits for that one.
Task<bool> AuthenticationManager::RefreshAsync(std::string refreshToken) {
    if (!_refresh || _refresh->IsDone()) _refresh = RunRefresh(std::move(refreshToken));
    return *_refresh;
}

Task<bool> AuthenticationManager::RunRefresh(std::string refreshToken) {
    Log("AutheticationManager - Refresh");
    if (refreshToken.empty()) refreshToken = GetRefreshToken();
    if (refreshToken.empty()) co_return false;

    const int session = _session;
    const auto result = co_await _authClient->RefreshTokenAsync(refreshToken);
    if (!result || session != _session) co_return false;

    // Without a new refresh token the old one stays good (RFC 6749, section 6).
    SetCredentials({result->AccessToken, result->IdentityToken,
                    result->RefreshToken.empty() ? refreshToken : result->RefreshToken,
                    Clock::Current().Now() + result->ExpiresIn});
    co_return true;
}

void AuthenticationManager::SetCredentials(AuthenticationTokens tokens) {
    _authenticationTokens = std::move(tokens);
    SaveCredentials(_authenticationTokens);
    SetAuthenticationState(_authenticationTokens.IsAccessTokenCurrent() ? AuthenticationState::Authenticated
                                                                        : AuthenticationState::Unauthenticated);
}

void AuthenticationManager::UnsetCredentials() {
    ++_session;
    _authenticationTokens = {};
    SetAuthenticationState(AuthenticationState::Unauthenticated);
    SaveCredentials(_authenticationTokens);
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
