/*
 * Takes a test through a sign-in by the steps of a person with a browser: the login window makes
 * the application open an address, which is taken from the driver's list, filled in against the
 * backend and left through the redirect that comes back. A shorter way stores credentials and
 * requests an offline login, so that no page is involved.
 */
#include "support/sign_in.h"

#include "account/api/authentication_manager.h"
#include "account/api/user_service.h"
#include "account/authentication/token_store.h"
#include "core/managers/service_manager.h"
#include "engine/http/web_request.h"

namespace kestu::test {

using account::AuthenticationManager;

void SignIn(Driver& app, const LocalBackend& backend, const std::string& email) {
    AuthenticationManager::Instance()->ShowLoginWindow();
    app.Tap("LoginButton");
    Visit(app, FillInSignInPage(backend, TakeOpenedPage(app), email));
    app.WaitUntil([&] { return !app.Find("LoginWindow").IsActive(); });
    app.Await(core::ServiceManager::GetService<account::IUserService>()->GetProfile(true));
}

void SignInWithToken(Driver& app, std::string accessToken, std::string identityToken) {
    const auto expiry = Clock::Current().Now() + std::chrono::hours(24);
    account::SaveCredentials({std::move(accessToken), std::move(identityToken), "", expiry});
    app.Await(AuthenticationManager::Instance()->RequestOfflineLogin());
}

std::string TakeOpenedPage(Driver& app) {
    app.WaitUntil([&] { return !app.OpenedUrls.empty(); });
    std::string page = app.OpenedUrls.front();
    // Taken off the list, so that the next call does not return this page again.
    app.OpenedUrls.erase(app.OpenedUrls.begin());
    return page;
}

std::string FillInSignInPage(const LocalBackend& backend, const std::string& page, const std::string& email) {
    // For a new address the first reply has no `Location`, so the loop goes on to register it; a
    // known one returns before that.
    for (const char* action : {"sign-in", "register"}) {
        HttpReply reply = backend.SubmitSignInPage(page, action, email);
        if (reply.Headers.contains("Location")) return reply.Headers["Location"];
    }
    throw std::runtime_error("The sign-in page does not let " + email + " in.");
}

void Visit(Driver& app, std::string url) {
    app.Await(SendWebRequest({.Url = std::move(url)}));
}

}  // namespace kestu::test
