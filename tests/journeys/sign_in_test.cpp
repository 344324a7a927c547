/*
 * Follows one device through three starts of the app that share a user folder: a guest who signs
 * in and fills in a profile, a returning user who refreshes tokens and logs out, and a guest again
 * who signs back in. Each later start depends on what the one before left on the device and in the
 * account. The test plays the browser's part: it takes the page that the app opened, fills it in
 * and hands the redirect back.
 */
#include "support/sign_in.h"

#include <gmock/gmock.h>

#include "account/api/authentication_manager.h"
#include "engine/base/files.h"
#include "engine/canvas/icon.h"
#include "engine/controls/dropdown.h"
#include "engine/controls/input_field.h"
#include "engine/http/web_request.h"
#include "ui/navigation/view_frame_controller.h"
#include "ui/selection/selectable_group.h"

namespace kestu::test {
namespace {

using account::AuthenticationManager;
using account::AuthenticationState;

// The login window can still cover the window that the frame already shows, so both are checked.
// The frame may also have no window yet.
void WaitForWindow(Driver& app, std::string_view id) {
    app.WaitUntil([&] {
        const auto window = app.Get<ui::ViewFrameController>("Frame").CurrentWindow();
        return window && window->Id() == id && !app.Find("LoginWindow").IsActive();
    });
}

void WaitToSee(Driver& app, std::string_view text) {
    app.WaitUntil([&] { return app.Sees(text); });
}

void Enter(Driver& app, std::string_view field, std::string text) {
    app.Tap(field);
    app.Type(std::move(text));
}

void ScrollDown(Driver& app) {
    app.Drag({8, 100}, {8, 560});
    app.Wait(1);
}

TEST(Journeys, SignIn) {
    LocalBackend backend;
    backend.Restart({"--token-lifetime", "1200"});
    const TemporaryFolder device;
    const DriverOptions start{
        .ConfigFile = backend.ConfigurationFile(), .UserFolder = device.Path(), .PastLogin = false};
    {
        Driver app(start);
        EXPECT_TRUE(app.Sees("Please wait..."));
        EXPECT_FALSE(app.Sees("Login or Register"));
        app.SaveScreenshot("login_start");
        WaitForWindow(app, "ARWindow");
        EXPECT_EQ(AuthenticationManager::GetAuthenticationState(), AuthenticationState::Guest);
        app.WaitUntil([&] { return app.Sees("Scan"); });
        EXPECT_NE(app.Get<Icon>("ARButton/Icon").GetColor(), app.Get<Icon>("MenuButton/Icon").GetColor());
        app.Tap("Menu");
        WaitToSee(app, "Guest");
        app.SaveScreenshot("menu_guest");
        app.Tap("Help");
        const std::string help = TakeOpenedPage(app);
        EXPECT_THAT(help, testing::EndsWith("/help"));
        // Fetches the page too, as a well-formed address could still lead nowhere.
        EXPECT_EQ(app.Await(SendWebRequest({.Url = help})).Status, 200);

        app.Tap("History");
        WaitToSee(app, "Login Required");
        app.Tap("Login");
        app.Wait(1);
        app.SaveScreenshot("login_form");
        app.Tap("Login or Register");
        const std::string redirect = FillInSignInPage(backend, TakeOpenedPage(app));
        Visit(app, redirect);
        // After signing in, the user gets the page that was refused to the guest.
        WaitForWindow(app, "HistoryWindow");

        app.Tap("Menu");
        WaitToSee(app, "User");
        app.Tap("Edit Profile");
        Enter(app, "FirstName", "Ada");
        Enter(app, "LastName", "Lovelace");
        app.Tap("Region");
        app.Tap("Canada");
        app.Tap("Books");
        app.Wait(0.5f);
        app.SaveScreenshot("edit_profile");
        ScrollDown(app);
        app.Tap("Travel");
        app.SaveScreenshot("edit_profile_interests");
        app.Tap("Save");
        WaitToSee(app, "Profile Updated");
        app.Tap("Ok");
        app.Tap("Back");
        WaitToSee(app, "Ada Lovelace");
        app.SaveScreenshot("menu");

        const auto tokens = AuthenticationManager::Tokens();
        // Skips the 5 characters of "code=" and takes the 32 that follow.
        const std::string code = redirect.substr(redirect.find("code=") + 5, 32);
        // Checked while the app still runs, in its log and in the files written so far. An empty
        // token would fail here too, since every text contains the empty string.
        for (const std::string& secret : {tokens.AccessToken, tokens.IdentityToken, tokens.RefreshToken, code}) {
            EXPECT_FALSE(app.Logged.Contains(secret));
            for (const auto& file : std::filesystem::recursive_directory_iterator(device.Path())) {
                if (!file.is_regular_file()) continue;
                EXPECT_THAT(*ReadWholeFile(file), testing::Not(testing::HasSubstr(secret))) << file;
            }
        }
    }
    {
        Driver app(start);
        WaitToSee(app, "Welcome back!");
        app.SaveScreenshot("login_welcome");
        WaitForWindow(app, "ARWindow");

        // Twice, because a refresh brings no new refresh token.
        for (int expiry = 0; expiry < 2; ++expiry) {
            const auto stale = AuthenticationManager::Tokens();
            // The very moment of expiry must already count as expired.
            Clock::Current().SetNow(stale.AccessTokenExpiration);
            EXPECT_NE(app.Await(AuthenticationManager::GetAccessTokenAsync()), stale.AccessToken);
            EXPECT_TRUE(AuthenticationManager::Tokens().IsAccessTokenCurrent());
        }

        app.Tap("Menu");
        app.Tap("Edit Profile");
        WaitToSee(app, "Canada");
        EXPECT_TRUE(app.Sees("Lovelace"));
        // Books and Travel, picked in the first run.
        EXPECT_EQ(app.Get<ui::SelectableGroup>("Interests").GetSelectedElements().size(), 2);
        app.Back();

        app.Tap("Logout");
        // Logging out also goes through a page in the browser; the visit brings the app back to
        // the login choices.
        Visit(app, TakeOpenedPage(app));
        WaitToSee(app, "Continue as Guest");
        EXPECT_EQ(AuthenticationManager::GetAuthenticationState(), AuthenticationState::Unauthenticated);
    }
    Driver app(start);
    WaitForWindow(app, "ARWindow");
    // A logout ends in Unauthenticated, while a new start after it goes on as Guest without being
    // asked.
    EXPECT_EQ(AuthenticationManager::GetAuthenticationState(), AuthenticationState::Guest);
    SignIn(app, backend);
    app.Tap("Menu");
    WaitToSee(app, "Ada Lovelace");
}

}  // namespace

}  // namespace kestu::test
