/*
 * Checks the user service twice over: against a real local backend, for what is stored and
 * reported, and against a stub, for replies that are awkward, failing or late. The bool passed to
 * the getters says whether a cached answer will do, and many checks compare the two settings. The
 * stub tests change the server's answers between calls, so each answer has to be set before the
 * request that should meet it.
 */
#include "account/api/user_service.h"

#include <gmock/gmock.h>

#include "account/api/authentication_manager.h"
#include "account/api/user_profile.h"
#include "core/managers/service_manager.h"
#include "engine/http/web_request.h"
#include "platform/crypto.h"
#include "support/sign_in.h"
#include "support/stub_server.h"

namespace kestu::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

account::IUserService& Users() {
    return *core::ServiceManager::GetService<account::IUserService>();
}

// Keeps the order of the entries, so callers can check sorting as well as content.
std::vector<std::string> Responses(const content::SharedList<content::HistoryEntry>& entries) {
    std::vector<std::string> ids;
    for (const auto& entry : *entries) ids.push_back(entry->ResponseId);
    return ids;
}

TEST(UserService, KeepsHistoryAndLikesInStepWithTheBackend) {
    const LocalBackend backend;
    Driver app({.ConfigFile = backend.ConfigurationFile(), .Location = {{.Latitude = 51.5f, .Longitude = -0.25f}}});
    SignIn(app, backend);

    // Put into a URL unescaped, this id would climb a path segment, then start a query and a
    // fragment.
    const std::string odd = "../like/x?y#z";
    const auto history = app.Await(Users().GetHistory(50, true));
    for (const std::string& id : {std::string("a"), odd, std::string("a")}) app.Await(Users().AddHistory(id));
    // The list was fetched before anything was added, so it is updated in place. Adding "a", odd,
    // "a" leaves two entries, with the repeated "a" moved to the front.
    EXPECT_THAT(Responses(history), ElementsAre("a", odd));
    EXPECT_THAT(Responses(app.Await(Users().GetHistory(50, false))), ElementsAre("a", odd));

    EXPECT_TRUE(app.Await(Users().AddLike("a")));
    EXPECT_TRUE(app.Await(Users().AddLike(odd)));
    EXPECT_FALSE(app.Await(Users().AddLike("a")));
    EXPECT_TRUE(app.Await(Users().RemoveLike(odd)));
    EXPECT_THAT(Responses(Users().GetLikes(true).Result()), ElementsAre("a"));
    EXPECT_FALSE(app.Await(Users().IsLiked(odd, false)));

    app.Wait(1);
    // ASSERT ends the test here on a wrong count, so back() is not called on an empty list.
    ASSERT_EQ(backend.Events().size(), 3);
    Fields event = backend.Events().back();
    EXPECT_EQ(event["evt"] + " at " + event["lat"], "Liked at 51.5");
    EXPECT_EQ(event["uid"], Users().GetProfile(true).Result()->UserId);
}

class UserServiceOnAStub : public testing::Test {
protected:
    UserServiceOnAStub() { Server.Answer("/api/User/profile", R"({"userId":"ada"})"); }

    // Server has to stay declared before App, which reads its configuration file while being built
    // and is destroyed first.
    StubServer Server;
    Driver App{{.ConfigFile = Server.ConfigurationFile()}};
};

TEST_F(UserServiceOnAStub, AGuestSendsNothing) {
    EXPECT_THAT(Users().GetId().Result(), testing::MatchesRegex("guest\\|.{16,}"));
    EXPECT_FALSE(Users().GetProfile(false).Result() || Users().UpdateProfile({}).Result() ||
                 Users().GetHistory(50, false).Result() || Users().AddHistory("a").Result() ||
                 Users().GetLikes(false).Result() || Users().AddLike("a").Result() || Users().RemoveLike("a").Result());
    // Leaves time for a stray request to reach the stub before its log is checked.
    App.Wait(0.5f);
    EXPECT_THAT(Server.RequestLines(), IsEmpty());
}

TEST_F(UserServiceOnAStub, DropsRepeatsOrdersLikesAndKeepsItsCachesThroughFailures) {
    SignInWithToken(App);
    const std::string entries = R"([{"responseId":"a","dateModified":"2020-01-01T00:00:00Z"},
                                    {"responseId":"b","dateModified":"2021-01-01T00:00:00Z"},
                                    {"responseId":"a","dateModified":"2021-01-01T00:00:00Z"}])";
    Server.Answer("/api/User/profile/", entries);
    const auto history = App.Await(Users().GetHistory(7, true));
    // The second "a" is dropped and the reply's order kept.
    EXPECT_THAT(Responses(history), ElementsAre("a", "b"));
    EXPECT_THAT(Server.RequestLines(), Contains("GET /api/User/profile/history?limit=7"));
    // Likes keep repeats and are sorted newest first: "b" and "a" from 2021, in reply order, then
    // "a" from 2020.
    EXPECT_THAT(Responses(App.Await(Users().GetLikes(true))), ElementsAre("b", "a", "a"));
    const auto profile = App.Await(Users().GetProfile(true));

    Server.Answer("/api/User/profile/like/", "", 204);
    // A 204 counts as nothing removed, so "a" also stays in the cached likes checked at the end.
    EXPECT_FALSE(App.Await(Users().RemoveLike("a")));
    for (const char* path : {"/api/User/profile", "/api/User/profile/"}) Server.Answer(path, "", 500);
    EXPECT_FALSE(App.Await(Users().GetProfile(false)));
    EXPECT_THROW(App.Await(Users().GetHistory(7, false)), WebRequestError);
    EXPECT_EQ(Users().GetProfile(true).Result(), profile);
    // The limit of 1 does not trim a cached list: the one fetched with 7 comes back with both
    // entries.
    EXPECT_EQ(Users().GetHistory(1, true).Result(), history);
    EXPECT_TRUE(Users().IsLiked("a", true).Result());
}

TEST_F(UserServiceOnAStub, AReplyForTheUserBeforeFillsNoCache) {
    // Shaped like a JWT: three parts split by dots, with the claims in the middle and an empty
    // signature.
    const auto identity = [](const char* claims) { return "e30." + platform::ToBase64Url(claims) + "."; };
    // Holds back the replies, so the first user's two requests are still open when the second
    // signs in.
    for (const char* path : {"/api/User/profile", "/api/User/profile/"}) Server.Stall(path);
    SignInWithToken(App, "ada", identity(R"({"picture":"https://example.com/ada.png"})"));
    EXPECT_EQ(Users().GetProfilePicture(), "https://example.com/ada.png");
    const auto profile = Users().GetProfile(true);
    const auto likes = Users().GetLikes(true);

    const auto manager = account::AuthenticationManager::Instance();
    const auto logout = manager->RequestLogout();
    TakeOpenedPage(App);
    manager->OnAuthReply("");
    SignInWithToken(App, "bob", identity("{}"));
    Server.Answer("/api/User/profile/", R"([{"responseId":"hers"}])");
    // Waits for the late reply carrying "hers" before the answer changes to an empty list;
    // otherwise the old request might never deliver the entry that must not be cached.
    App.Await(likes);
    Server.Answer("/api/User/profile/", "[]");
    Server.Answer("/api/User/profile", "{}");

    EXPECT_FALSE(App.Await(profile));
    EXPECT_FALSE(App.Await(Users().IsLiked("hers", true)));
    EXPECT_EQ(Users().GetProfilePicture(), "");
}

}  // namespace

}  // namespace kestu::test
