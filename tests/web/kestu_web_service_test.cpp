/*
 * Tests the web service facade, first against a real local backend and then against a stub server.
 * The backend shows that the operations work together, from upload through scene and campaign to
 * deletion. The stub shows what the backend hides: the exact paths and forms sent, what happens
 * without a token, and how each kind of failure is turned into an error record. An answer carries
 * a result, an error or neither, and the tests tell these three apart.
 */
#include "web/facade/kestu_web_service.h"

#include <gmock/gmock.h>

#include "engine/base/strings.h"
#include "engine/image/codec.h"
#include "support/pixels.h"
#include "support/sign_in.h"
#include "support/stub_server.h"

namespace kestu::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Looked up at each call, since every test starts an application of its own. A driver must be
// running before it is used.
web::KestuWebService& Api() {
    return *web::KestuWebService::Instance();
}

TEST(KestuWebService, EveryOperationWorksOnTheBackend) {
    const LocalBackend backend;
    Driver app({.ConfigFile = backend.ConfigurationFile()});
    SignIn(app, backend);
    // Throws when there is no result, so a failed step ends the test with the backend's own words
    // before a later step uses what is missing.
    const auto ok = [&](const auto& answer) {
        const auto response = app.Await(answer);
        if (!response.Result) throw std::runtime_error(response.Error ? response.Error->Detail : "No result.");
        return response.Result;
    };

    const std::string picture = EncodePng(Quadrants(64));
    const auto trigger = ok(Api().UploadTriggerAsync("print.png", picture, "image/png"));
    const auto item = ok(Api().UploadContentAsync("item.png", content::ContentType::Image, picture, "image/png", ""));
    const auto scene = ok(Api().CreateSceneAsync({"Owl", *trigger}));
    scene->Published = true;
    scene->ContentIds = {{item->Id, false}};
    // The changes above are made to a local copy and reach the backend only with this call.
    ok(Api().UpdateSceneAsync(*scene));
    const auto campaign = ok(Api().CreateCampaignAsync({}));
    campaign->Name = "Spring";
    ok(Api().UpdateCampaignAsync(*campaign));

    // The answer for a trigger carries the name of the scene made for it.
    EXPECT_EQ(ok(Api().GetTriggerResponseAsync(trigger->Id))->Name, "Owl");
    EXPECT_TRUE(ok(Api().GetSceneAsync(scene->Id))->Published);
    EXPECT_EQ(ok(Api().GetScenesAsync())->Entries.at(0)->Id, scene->Id);
    EXPECT_EQ(ok(Api().GetSceneAndTriggerAsync(scene->Id))->Scene->TriggerId, trigger->Id);
    EXPECT_EQ(ok(Api().GetSceneContentAsync(scene->Id))->at(0)->Id, item->Id);
    EXPECT_EQ(ok(Api().GetTriggerAsync(trigger->Id))->FileName, "print.png");
    EXPECT_EQ(ok(Api().GetTriggersAsync())->Count, 1);
    EXPECT_EQ(ok(Api().GetContentAsync(item->Id))->FileName, "item.png");
    EXPECT_EQ(ok(Api().GetContentAsync())->Count, 1);
    EXPECT_EQ(ok(Api().GetCampaignAsync(campaign->Id))->Name, "Spring");
    EXPECT_EQ(ok(Api().GetCampaignsAsync())->Entries.at(0)->Name, "Spring");

    // The slash belongs to the identifier and must reach the backend as part of it, not as a new
    // step in the path.
    ok(Api().LikeResponse("a/b"));
    ok(Api().RegisterResponseHistory("c"));
    ok(Api().GetResponseLikedStatus("a/b"));
    ok(Api().GetResponseHistoryStatus("c"));
    // It was liked but never entered in the history. Not wrapped in ok, which would throw; the
    // single error expected below shows that this answer logs none.
    EXPECT_FALSE(app.Await(Api().GetResponseHistoryStatus("a/b")).Result);

    ok(Api().DeleteCampaignAsync(campaign->Id));
    ok(Api().DeleteSceneAsync(scene->Id));
    ok(Api().DeleteContentAsync(item->Id));
    ok(Api().DeleteTriggerAsync(trigger->Id));
    EXPECT_EQ(app.Await(Api().GetSceneAsync(scene->Id)).Error->Status, 404);
    EXPECT_THAT(app.Logged.TakeErrors(), ElementsAre(HasSubstr("Request HTTP Error. Code:404")));
    EXPECT_FALSE(app.Find("ConfirmationDialogWindow").IsActive());
}

class KestuWebServiceOnAStub : public testing::Test {
protected:
    StubServer Server;
    // Takes its configuration from the server, so it must be declared after it.
    Driver App{{.ConfigFile = Server.ConfigurationFile()}};
};

TEST_F(KestuWebServiceOnAStub, WithoutATokenNothingIsSentAndNothingSucceeds) {
    Server.Answer("/api/", "{}");
    // This operation needs no token: it succeeds and leaves the login window closed.
    EXPECT_TRUE(App.Await(Api().GetTriggerResponseAsync("a")).Succeeded());
    EXPECT_FALSE(App.Find("LoginWindow").IsActive());

    const auto unsent = [](const auto& answer) {
        // Read without waiting, as the answer must be complete at once when nothing is sent.
        const auto response = answer.Result();
        return !response.Result && !response.Error && !response.Succeeded();
    };
    EXPECT_TRUE(unsent(Api().LikeResponse("a")));
    EXPECT_TRUE(unsent(Api().UnlikeResponse("a")));
    EXPECT_TRUE(unsent(Api().GetResponseLikedStatus("a")));
    EXPECT_TRUE(unsent(Api().UploadTriggerAsync("a.png", "bytes", "image/png")));
    EXPECT_TRUE(App.Find("LoginWindow").IsActive());
    // Exactly one request, the one for the trigger response, and it carries no token.
    EXPECT_THAT(Server.Requests(), ElementsAre(Not(HasSubstr("Bearer"))));
}

TEST_F(KestuWebServiceOnAStub, SpeaksItsOwnPathsAndForms) {
    Server.Answer("/api/", "{}");
    Server.Answer("/api/User/Profile/Like", "[]");
    SignInWithToken(App);
    App.Await(Api().LikeResponse("a/b"));
    App.Await(Api().GetResponseLikedStatus("a"));
    App.Await(Api().UpdateSceneAsync({}));
    App.Await(Api().GetSceneAndTriggerAsync("s"));
    App.Await(Api().UploadTriggerAsync("print.png", "bytes", "image/png"));
    App.Await(Api().UploadContentAsync("clip.mp4", content::ContentType::Video, "bytes", "video/mp4", ""));

    // Without those of the user service, which spells its paths otherwise.
    auto requests = Server.Requests();
    // The position found is the length of the method, as in 3 for GET, so the limit of 8 admits a
    // match in the request line only. Where nothing is found, npos is far above it. The case of
    // "profile" matters, for the paths under test write "Profile".
    std::erase_if(requests, [](const std::string& request) { return request.find(" /api/User/profile") < 8; });
    std::vector<std::string> lines;
    for (const std::string& request : requests) lines.push_back(request.substr(0, request.find(" HTTP/")));
    // The liked status is read from the whole list, so its path names no identifier. The empty
    // scene has no identifier either, which leaves the path ending in a slash.
    EXPECT_THAT(
        lines, ElementsAre("POST /api/User/Profile/Like/a%2Fb", "GET /api/User/Profile/Like", "PUT /api/Scene/",
                           "GET /api/Scene/s/sceneAndTrigger", "POST /api/Trigger/upload", "POST /api/Content/upload"));
    const auto partsOf = [](const std::string& request) {
        std::string parts;
        for (const std::string_view line : Split(request, '\n')) {
            // Splitting at the line feed leaves a carriage return on each line, which separates
            // the parts in the patterns below. A type given to a text field would show up here, so
            // the patterns also prove that those fields have none.
            if (line.starts_with("Content-Disposition") || line.starts_with("Content-Type: ") || line == "video\r")
                parts += line;
        }
        return parts;
    };
    // Stops the test here if the count is wrong, as the indexes below would run past the end.
    ASSERT_EQ(requests.size(), 6u);
    EXPECT_THAT(requests[0], testing::AllOf(HasSubstr("\r\nauthorization: Bearer token\r\n"),
                                            HasSubstr("\r\ncontent-type: application/json\r\n")));
    EXPECT_THAT(partsOf(requests[4]),
                testing::MatchesRegex("Content-Type: multipart/form-data; boundary=[^\r]+\r"
                                      "Content-Disposition: form-data; name=\"FileName\"\r"
                                      "Content-Disposition: form-data; name=\"file\"; filename=\"print.png\"\r"
                                      "Content-Type: image/png\r"));
    EXPECT_THAT(partsOf(requests[5]),
                testing::MatchesRegex("Content-Type: multipart/form-data; boundary=[^\r]+\r"
                                      "Content-Disposition: form-data; name=\"FileName\"\r"
                                      "Content-Disposition: form-data; name=\"ContentType\"\rvideo\r"
                                      "Content-Disposition: form-data; name=\"file\"; filename=\"clip.mp4\"\r"
                                      "Content-Type: video/mp4\r"));
}

TEST_F(KestuWebServiceOnAStub, FailuresBecomeErrorRecords) {
    Server.Answer("/api/User/", "{}");
    SignInWithToken(App);
    const auto error = [&](const auto& answer) {
        const auto response = App.Await(answer);
        EXPECT_FALSE(response.Result);
        return response.Error ? fmt::format("{} {}", response.Error->Title, response.Error->Status) : "none";
    };
    Server.Answer("/api/Scene/refused", "", 401);
    // Valid JSON, but a list where an object is expected.
    Server.Answer("/api/Scene/garbled", "[1]");
    // A success by its status, yet the body is taken as an error record, and its own status of 7
    // replaces the 202.
    Server.Answer("/api/Scene/odd", R"({"title":"Queued","status":7})", 202);
    Server.Answer("/api/Scene/empty", "", 204);
    // The connection ends without any HTTP answer, which gives a network error with status 0.
    Server.AnswerRaw("/api/Scene/cut", "");
    Server.Stall("/api/Scene/slow");

    EXPECT_EQ(error(Api().GetSceneAsync("refused")), "HTTP Error 401");
    EXPECT_EQ(error(Api().GetSceneAsync("garbled")), "Request Error 0");
    EXPECT_EQ(error(Api().GetSceneAsync("odd")), "Queued 7");
    // A 204 has no body, so there is neither a result nor an error.
    EXPECT_EQ(error(Api().DeleteSceneAsync("empty")), "none");
    EXPECT_EQ(error(Api().GetSceneAsync("cut")), "Network Error 0");
    std::stop_source stop;
    const auto slow = Api().GetSceneAsync("slow", stop.get_token());
    // The server never answers this request, so only the stop can complete it.
    stop.request_stop();
    EXPECT_EQ(error(slow), "Request Canceled 0");
    // Five calls gave an error record, but only three of them are logged.
    EXPECT_EQ(App.Logged.TakeErrors().size(), 3);
}

}  // namespace

}  // namespace kestu::test
