/*
 * Takes one app through a whole account life: signed out, signed in, cut off from the backend,
 * then signed in as somebody else. Each stage builds on the likes and history left by the one
 * before, so the order of the steps matters. Await runs the app until a reply is in, while a bare
 * Result reads an answer expected to be there already.
 */
#include "account/profile/user_manager.h"

#include <gmock/gmock.h>

#include "account/api/authentication_manager.h"
#include "account/authentication/token_store.h"
#include "support/sign_in.h"

namespace kestu::test {
namespace {

using account::AuthenticationManager;
using testing::Each;
using testing::HasSubstr;

TEST(UserManager, KeepsTheAccountOnTheBackendAndForgetsItAtSignOut) {
    LocalBackend backend;
    // Without the user service, which would make the profile first.
    Driver app({.Scene = "", .ConfigFile = backend.ConfigurationFile()});
    auto& users = *app.Build("UserManager:").GetComponent<account::UserManager>();
    EXPECT_FALSE(users.GetUserProfileAsync().Result() || users.LikeResponse("a").Result() ||
                 users.RegisterHistory("a").Result());

    SignInWithToken(app, backend.Register().AccessToken);
    const auto profile = app.Await(users.GetUserProfileAsync());
    // Exactly one error is allowed: the lookup finds no profile and logs a 404, yet the caller
    // still gets one it can edit.
    EXPECT_THAT(app.Logged.TakeErrors(), testing::ElementsAre(HasSubstr("Code:404")));
    ASSERT_TRUE(profile);
    profile->FirstName = "Ada";
    EXPECT_EQ(app.Await(users.UpdateUserProfile(*profile))->FirstName, "Ada");

    for (const char* id : {"a", "b"})
        EXPECT_TRUE(app.Await(users.RegisterHistory(id)) && app.Await(users.LikeResponse(id)));
    EXPECT_FALSE(users.RegisterHistory("a").Result());
    EXPECT_TRUE(users.LikeResponse("a").Result());
    EXPECT_TRUE(app.Await(users.UnlikeResponse("a")));
    EXPECT_FALSE(users.IsResponseLiked("a").Result());
    EXPECT_EQ(app.Await(users.GetResponseLikes(true)).size(), 1);
    // "a" was registered before "b", so "b" at index 0 shows that the newest entry comes first.
    EXPECT_EQ(app.Await(users.GetResponseHistory(true)).at(0)->ResponseId, "b");

    backend.Kill();
    // The || chain goes on only while the answers are false, so a pass means all three calls were
    // tried.
    EXPECT_FALSE(app.Await(users.FetchUserProfileAsync()) || app.Await(users.LikeResponse("c")) ||
                 app.Await(users.UnlikeResponse("b")));
    EXPECT_EQ(app.Await(users.GetResponseLikes(true)).size(), 1);
    EXPECT_TRUE(users.GetUserProfileAsync().Result());
    EXPECT_THAT(app.Logged.TakeErrors(), Each(HasSubstr("Network Error")));

    backend.Start();
    const auto manager = AuthenticationManager::Instance();
    manager->RequestLogout();
    Visit(app, TakeOpenedPage(app));
    app.WaitUntil([] { return !AuthenticationManager::IsAuthenticated(); });
    SignInWithToken(app, backend.Register("bob@example.com").AccessToken);
    // "b" was still liked by the first account at sign-out, so true here would mean its likes had
    // leaked into the next one.
    EXPECT_FALSE(app.Await(users.IsResponseLiked("b")));
}

}  // namespace

}  // namespace kestu::test
