/*
 * Runs the application against a local backend and checks sign-in, refresh, sign-out and what a
 * restart keeps. The fixture owns the backend, the user folder and the application. A test has the
 * application open a page, takes that page's address, fills it in or alters it, and visits the
 * result as the browser would. Time moves by waiting or by setting the clock, and a change of
 * focus stands for the user's coming back. Where a failure is provoked, the logged reason is
 * matched as well as what the user sees.
 */
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "account/api/authentication_manager.h"
#include "account/api/user_service.h"
#include "account/authentication/token_store.h"
#include "account/profile/user_cache.h"
#include "core/managers/service_manager.h"
#include "engine/base/file_draft.h"
#include "engine/base/files.h"
#include "engine/http/uri.h"
#include "engine/http/web_request.h"
#include "support/sign_in.h"

namespace kestu::test {
namespace {

using account::AuthenticationManager;
using account::AuthenticationState;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using namespace std::chrono_literals;

/// Holds a loopback port for as long as it lives.
class TakenPort {
public:
    explicit TakenPort(std::uint16_t port) : _socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        local.sin_port = htons(port);
        const int on = 1;  // The port may still hold the last sign-out's connection.
        // The calls stop at the first that fails, and a socket that could not be opened already
        // fails here. The option has to be set before bind(). Linux lets two sockets with
        // SO_REUSEADDR bind one port while neither listens, so it is listen() that keeps others
        // out.
        if (setsockopt(_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
            bind(_socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 || listen(_socket, 1) != 0)
            throw std::runtime_error("The port is taken already");
    }
    // A copy would close the same descriptor a second time.
    TakenPort(const TakenPort&) = delete;
    TakenPort& operator=(const TakenPort&) = delete;
    ~TakenPort() { close(_socket); }

private:
    int _socket;
};

class Authentication : public testing::Test {
protected:
    Authentication() { Restart(); }

    void Restart() {
        // The old application is destroyed before the next one starts on the same user folder, so
        // the two never use it at once, and a restart carries over what was stored there.
        App.reset();
        App.emplace(DriverOptions{.ConfigFile = Backend.ConfigurationFile(), .UserFolder = Device.Path()});
    }

    /// As when the user comes back from the browser.
    static void Return() {
        World::Current().SetFocused(false);
        World::Current().SetFocused(true);
    }

    static AuthenticationManager& Manager() { return *AuthenticationManager::Instance(); }
    static AuthenticationState State() { return AuthenticationManager::GetAuthenticationState(); }

    LocalBackend Backend;
    TemporaryFolder Device;
    // Optional so that Restart() can replace it, and declared last so that it is destroyed before
    // the folder and the backend it uses.
    std::optional<Driver> App;
};

TEST_F(Authentication, EveryFailedSignInLeavesAUsableForm) {
    const auto redirect = [&] { return FillInSignInPage(Backend, TakeOpenedPage(*App)); };
    // Only the user's own cancel reads as one.
    const std::string cancelled = "Login cancelled.", failed = "Sign-in did not succeed. Please try again.";
    // A row holds a part of the logged error, the text shown, and what happens after the tap. The
    // first row lengthens the redirect's last parameter by a "0", so that the state no longer
    // matches. The rows share one application, so a failure that left the form unusable would
    // break the next row.
    const std::tuple<const char*, std::string, std::function<void()>> failures[]{
        {"state is not the request's", failed, [&] { Visit(*App, redirect() + "0"); }},
        {"no reply", cancelled,
         [&] {
             TakeOpenedPage(*App);
             App->Wait(20);
             // A second request during the wait is answered at once with an error, which is why
             // its result can be read without awaiting it.
             EXPECT_EQ(Manager().RequestLogin().Result().Error, "Authentication operation already in progress.");
             Return();
             // Coming back does not end the wait at once, as the reply may still be on its way:
             // 2.9 seconds later the form is still waiting.
             App->Wait(2.9f);
             EXPECT_TRUE(App->Sees("Please wait..."));
         }},
        {"no reply", cancelled,
         [&] {
             TakeOpenedPage(*App);
             platform::Browser::Current().LaunchFailed.Raise();
         }},
        // The browser may have come up anywhere, or not at all: the next key in the window counts as coming back.
        {"no reply", cancelled,
         [&] {
             TakeOpenedPage(*App);
             App->Wait(20);
             EXPECT_TRUE(App->Sees("Please wait..."));
             App->Back();
         }},
        {"access_denied", cancelled,
         [&] {
             std::string page = TakeOpenedPage(*App);
             // "audience=" has 9 characters, so the text goes in right after the equals sign:
             // "audience=x" becomes "audience=anotherx", which the backend refuses.
             Visit(*App, page.insert(page.find("audience=") + 9, "another"));
         }},
        {"answers another request", failed,
         [&] {
             std::string page = TakeOpenedPage(*App);
             // Here the page is filled in properly, but its nonce has gained a leading "0", so the
             // token that comes back belongs to a request the application never made.
             Visit(*App, FillInSignInPage(Backend, page.insert(page.find("nonce=") + 6, "0")));
         }},
        {"not signed by the provider", failed,
         [&] {
             // The redirect must be obtained before the key is removed and the backend restarted:
             // the sign-in then begins under one signing key and is finished under another.
             const std::string address = redirect();
             std::filesystem::remove(Backend.Folder() / "keys" / "tokens.pem");
             Backend.Restart();
             Visit(*App, address);
         }},
        {"has expired", failed,
         [&] {
             // The clock is not set back afterwards, so whatever follows this row also runs two
             // hours ahead.
             Clock::Current().SetNow(Clock::Current().Now() + 2h);
             Visit(*App, redirect());
         }},
    };

    Manager().ShowLoginWindow();
    const auto expectFailure = [&](const char* reason, const std::string& text) {
        App->WaitUntil([&] { return App->Sees(text); });
        // Taking the errors empties the log for the next row, and ElementsAre demands exactly one
        // error for the failure.
        EXPECT_THAT(App->Logged.TakeErrors(), ElementsAre(HasSubstr(reason)));
        EXPECT_EQ(State(), AuthenticationState::Unauthenticated) << reason;
    };
    for (const auto& [reason, text, happen] : failures) {
        App->Tap("Login or Register");
        happen();
        expectFailure(reason, text);
    }
    Backend.Kill();
    App->Tap("Login or Register");
    expectFailure("Exception during login",
                  "Sign-in cannot be reached right now. Please check your connection and try again.");
    App->SaveScreenshot("login_failed");

    App->Back();
    App->Tap("Continue as Guest");
    EXPECT_EQ(State(), AuthenticationState::Guest);
}

TEST_F(Authentication, OnlyTheRedirectEndsTheWaitAndThePortClosesAfterIt) {
    const auto login = Manager().RequestLogin();
    const std::string address = FillInSignInPage(Backend, TakeOpenedPage(*App));
    EXPECT_THROW(Visit(*App, address.substr(0, address.find("callback")) + "favicon.ico"), WebRequestError);
    Return();
    EXPECT_FALSE(login.IsDone());
    Visit(*App, address);
    EXPECT_EQ(App->Await(login).Claims.at("email"), "ada@example.com");
    EXPECT_THROW(Visit(*App, address), WebRequestError);
    // Goes past the wait that Return() began, which must not undo a sign-in that has finished
    // since.
    App->Wait(4);
    EXPECT_EQ(State(), AuthenticationState::Authenticated);
}

TEST_F(Authentication, CallersWhoFindTheTokenStaleShareOneRefresh) {
    SignIn(*App, Backend);
    const auto stale = AuthenticationManager::Tokens();
    Clock::Current().SetNow(stale.AccessTokenExpiration);
    // None of the three is awaited before the next is asked for, so the later ones meet a refresh
    // that is already running.
    const auto first = AuthenticationManager::GetAccessTokenAsync();
    const auto second = AuthenticationManager::GetAccessTokenAsync();
    const auto third = Manager().RequestLoginWithRefreshToken();
    const std::string token = App->Await(first).value();
    EXPECT_NE(token, stale.AccessToken);
    EXPECT_EQ(App->Await(second), token);
    EXPECT_TRUE(App->Await(third));
    EXPECT_EQ(AuthenticationManager::Tokens().AccessToken, token);
}

TEST_F(Authentication, SigningOutReturnsToTheConfiguredAddressAsItStands) {
    const std::string address = Backend.Setting("authPostLogoutRedirectUrl");
    SignIn(*App, Backend);
    // Copied now, because signing out clears the tokens.
    const std::string refreshToken = AuthenticationManager::Tokens().RefreshToken;
    App->Tap("Menu");
    App->Tap("Logout");
    const std::string page = TakeOpenedPage(*App);
    EXPECT_THAT(page, HasSubstr("returnTo=" + PercentEncode(address)));
    EXPECT_TRUE(App->Logged.Contains("Using Post Logout URL '" + address + "'"));
    Visit(*App, page);
    App->WaitUntil([&] { return App->Sees("Continue as Guest"); });
    EXPECT_EQ(State(), AuthenticationState::Unauthenticated);
    const std::string tokenEndpoint = "https://" + Backend.Setting("authDomain") + "/oauth/token";
    // The token may be revoked a little after the window shows the sign-out, so the endpoint is
    // asked until it turns the token down.
    App->WaitUntil([&] {
        return Backend
                   .PostForm(tokenEndpoint, {{"grant_type", "refresh_token"},
                                             {"client_id", "kestu-desktop"},
                                             {"refresh_token", refreshToken}})
                   .Status == 400;
    });

    // Where the port is taken, nothing else could be told of the return.
    SignIn(*App, Backend);
    const auto port = static_cast<std::uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)));
    const TakenPort taken(port);
    EXPECT_FALSE(App->Await(Manager().RequestLogout()));
    EXPECT_THAT(App->Logged.TakeErrors(), ElementsAre(HasSubstr("Exception during logout")));
    EXPECT_EQ(State(), AuthenticationState::Authenticated);
}

TEST_F(Authentication, WithoutAReplyTheNextPressInTheWindowEndsASignOut) {
    SignIn(*App, Backend);
    App->Tap("Menu");
    App->Tap("Logout");
    TakeOpenedPage(*App);
    App->Wait(20);
    EXPECT_EQ(State(), AuthenticationState::Authenticated);
    App->Tap(Vector2(180, 320));
    App->Wait(3.2f);
    EXPECT_EQ(State(), AuthenticationState::Unauthenticated);
    App->WaitUntil([&] { return App->Sees("Continue as Guest"); });
}

TEST_F(Authentication, SigningInOverAnotherAccountLeavesNothingOfIt) {
    SignIn(*App, Backend, "ada@example.com");
    // There is no sign-out in between, so a profile cached for the first account would show up
    // below.
    SignIn(*App, Backend, "bob@example.com");
    const auto users = core::ServiceManager::GetService<account::IUserService>();
    EXPECT_EQ(App->Await(users->GetProfile(true))->EmailAddress, "bob@example.com");
}

TEST_F(Authentication, ASignOutStandsAgainstALateRefreshASecondTapAndAMissingProvider) {
    SignIn(*App, Backend);
    const auto first = Manager().RequestLogout();
    TakeOpenedPage(*App);
    const auto second = Manager().RequestLogout();
    EXPECT_THAT(TakeOpenedPage(*App), HasSubstr("/v2/logout?client_id="));
    // The second sign-out takes the place of the first, which is already over, with false, when
    // the new page opens.
    EXPECT_FALSE(first.Result());

    // Started before the reply is handed in, so that its tokens arrive after the sign-out. They
    // must be dropped, or the user would be signed in again.
    const auto refresh = Manager().RequestLoginWithRefreshToken();
    Manager().OnAuthReply("http://127.0.0.1/logout");
    EXPECT_EQ(State(), AuthenticationState::Unauthenticated);
    EXPECT_TRUE(App->Await(second));
    EXPECT_FALSE(App->Await(refresh));
    EXPECT_EQ(State(), AuthenticationState::Unauthenticated);
    EXPECT_FALSE(Manager().HasRefreshToken());

    SignIn(*App, Backend);
    Backend.Kill();
    const auto offline = Manager().RequestLogout();
    EXPECT_THAT(TakeOpenedPage(*App), testing::StartsWith("https://" + Backend.Setting("authDomain") + "/v2/logout?"));
    Return();
    EXPECT_TRUE(App->Await(offline));
    EXPECT_FALSE(Manager().HasRefreshToken());
}

TEST_F(Authentication, PlainTokensMoveToTheProtectedStoreAndAFailedRefreshKeepsThem) {
    const std::string token = Backend.Register().RefreshToken;
    // The expiry starts like a date far ahead but is not a valid one. Read by its first part
    // alone, it would make "stale" look good for years.
    platform::Storage::Current().Preferences().Set(
        {{"access_token", "stale"}, {"access_expiry", "12/31/9999 nonsense"}, {"refresh_token", token}});
    Backend.Kill();
    Restart();
    EXPECT_EQ(State(), AuthenticationState::Guest);
    EXPECT_THAT(App->Logged.TakeErrors(), ElementsAre(HasSubstr("Exception during token refresh")));
    // Both token keys contain "token", so one check shows that neither is left in the plain file,
    // although the refresh failed.
    EXPECT_THAT(*ReadWholeFile(Device.Path() / "data/preferences.json"), Not(HasSubstr("token")));

    Backend.Start();
    Restart();
    EXPECT_EQ(State(), AuthenticationState::Authenticated);
    EXPECT_EQ(AuthenticationManager::Tokens().RefreshToken, token);
}

TEST_F(Authentication, ACorruptStoreMakesAGuestWhoCanSignInAgain) {
    const std::string guest = account::GuestId();
    for (const auto& [file, bytes] : {std::pair{"protected.bin", std::string(200, 'x')}, {"protected.key", ""}}) {
        SignIn(*App, Backend);
        // Shows first that the session does come back from the store, so that the guest found
        // further down is the work of the damaged file.
        Restart();
        EXPECT_EQ(State(), AuthenticationState::Authenticated);
        const auto path = Device.Path() / "data" / file;
        EXPECT_EQ(status(path).permissions(), std::filesystem::perms(0600));
        WriteWholeFile(path, bytes);
        Restart();
        EXPECT_EQ(State(), AuthenticationState::Guest) << file;
    }
    EXPECT_EQ(account::GuestId(), guest);
}

}  // namespace

}  // namespace kestu::test
