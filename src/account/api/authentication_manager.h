#pragma once

#include <optional>

#include "account/api/authentication_state.h"
#include "account/api/authentication_tokens.h"
#include "core/managers/singleton_behaviour.h"
#include "engine/tasks/task.h"
#include "platform/oidc/oidc_results.h"

namespace kestu::screens {
class LoginWindowProperties;
}

namespace kestu::account {

class TavloAuthClient;

/// The one owner of the user's sign-in: the state, the tokens, and the ways in and out. No operation throws.
class AuthenticationManager final : public core::SingletonBehaviour<AuthenticationManager> {
public:
    /// How long the browser's reply may take once the user is back in the application.
    static constexpr std::chrono::seconds MAX_REPLY_TIME{3};

    static void Describe(Description<AuthenticationManager>& type);

    AuthenticationManager();
    ~AuthenticationManager() override;

    static AuthenticationState GetAuthenticationState();
    static bool IsAuthenticated() { return GetAuthenticationState() == AuthenticationState::Authenticated; }
    static AuthenticationTokens Tokens();
    /// Refreshes a stale token first if it can. What it yields may still be empty or stale.
    static Task<std::string> GetAccessTokenAsync();

    void ShowLoginWindow(std::shared_ptr<screens::LoginWindowProperties> properties = {});

    /// In the browser. If it fails, whoever was signed in no longer is.
    Task<platform::LoginResult> RequestLogin();
    /// From the stored tokens, which it refreshes if they have expired.
    Task<bool> RequestOfflineLogin();
    Task<bool> RequestLoginWithRefreshToken() { return RefreshAsync({}); }
    Task<> RequestLoginAsGuest();
    /// In the browser, if the user is signed in.
    Task<bool> RequestLogout();
    bool HasRefreshToken() const { return !GetRefreshToken().empty(); }

    /// Takes the address that the browser was sent back to.
    void OnAuthReply(const std::string& value);

private:
    /// A sign-in or sign-out in the browser.
    struct Operation {
        bool Cancelled = false;
        bool ReplyReceived = false;
        std::optional<Clock::WallTime> ListeningSince = {};
    };

    static void SetAuthenticationState(AuthenticationState state);

    void OnCreate() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnWebViewDismissed();

    /// Joins the refresh that is running, if there is one.
    Task<bool> RefreshAsync(std::string refreshToken);
    Task<bool> RunRefresh(std::string refreshToken);
    Task<bool> LogoutAsync();
    std::shared_ptr<Operation> BeginOperation();
    void SetCredentials(AuthenticationTokens tokens);
    void UnsetCredentials();
    std::string GetRefreshToken() const;

    std::unique_ptr<TavloAuthClient> _authClient;
    AuthenticationTokens _authenticationTokens;
    std::weak_ptr<Operation> _operation;  // Owned by the coroutine that runs it.
    std::optional<Task<bool>> _refresh;
    int _session = 0;  // Counts sign-ins and sign-outs, so that a late refresh undoes neither.
};

}  // namespace kestu::account
