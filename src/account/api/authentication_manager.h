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

namespace kestu::ui {
class ConfirmationDialogWindowProperties;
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
    /// Counts sign-ins and sign-outs: a request belongs to the session in which it got its token.
    static int Session();
    /// Refreshes a token that is stale or nearly so first, if it can; ends the session if nothing can renew it. Empty
    /// for nobody signed in; none if the session that asked has ended meanwhile, when nothing is to be sent for it.
    /// Throws a connection's WebRequestError rather than yield a token that has expired, while sign-in cannot be
    /// reached; the user is told.
    static Task<std::optional<std::string>> GetAccessTokenAsync();
    /// For a request of `session` that the web API refused with this token: the token to send it with once more,
    /// renewed if need be; empty if there is none, none once that session has ended. Throws as GetAccessTokenAsync.
    static Task<std::optional<std::string>> RenewRefusedTokenAsync(std::string refused, int session);
    /// The API refused the token that was renewed for a refused request too: it will not take this session's tokens
    /// for now, and renewing them again at once would not help.
    static void OnRenewedTokenRefused(int session);
    /// Whether the user is being told that the session has ended, which says all that a refusal would.
    static bool IsTellingOfEndedSession();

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

    struct Refresh {
        int Session;
        Task<bool> Result;
    };

    /// Why the next refresh of this session waits.
    enum class Pause { None, Unreachable, RefusedAgain };

    /// After a refresh that could not reach the provider, or whose token the API refused again, the next waits this
    /// long.
    static constexpr std::chrono::seconds kRefreshRetryInterval{5};

    /// Joins the refresh of this session that is running, if there is one.
    Task<bool> RefreshAsync(std::string refreshToken);
    Task<bool> RunRefresh(std::string refreshToken);
    /// A refresh, unless the last failed to reach the provider a moment ago.
    Task<bool> RefreshIfDue();
    Task<bool> LogoutAsync();
    std::shared_ptr<Operation> BeginOperation();
    void BeginSession();
    void SetCredentials(AuthenticationTokens tokens);
    void UnsetCredentials();
    void EndSession();
    /// Tells the user once for a burst of requests, and fails the one at hand as the network would.
    [[noreturn]] void FailUnreachable();
    std::string GetRefreshToken() const;

    std::unique_ptr<TavloAuthClient> _authClient;
    AuthenticationTokens _authenticationTokens;
    std::weak_ptr<Operation> _operation;  // Owned by the coroutine that runs it.
    std::optional<Refresh> _refresh;
    Clock::WallTime _nextRefreshTry = {};
    Pause _pause = Pause::None;
    int _session = 0;  // So that a late refresh undoes neither a sign-in nor a sign-out.
    std::shared_ptr<ui::ConfirmationDialogWindowProperties> _endedNotice, _unreachableNotice;
};

}  // namespace kestu::account
