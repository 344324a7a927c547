/*
 * Checks the web API's contract over HTTP: JSON shapes, paging, access rights, ranges, and the
 * status for each kind of bad request. Most tests create data as the fixture's user, then read it
 * back or try to misuse it; replies are compared as raw text where the exact form counts and as
 * parsed Json elsewhere. Call and its helpers act for the user in Token, while Backend.Send
 * carries only what it is given.
 */
#include "backend/backend_test.h"

namespace kestu::test {
namespace {

using testing::HasSubstr;
using WebApi = BackendTest;

TEST_F(WebApi, AScenesLife) {
    const std::string trigger = Ok(Upload("Trigger", Picture(1, 16)))["id"];
    // Compared later as literal text, so key order, the null, the empty array and an unknown field
    // all have to survive. The keys are deliberately out of alphabetical order: sorting them would
    // break the match.
    const std::string data = R"("data":{"z":[1.5,null],"unknown":"é","areas":[]})";
    // Left without its closing brace, so that the POST can end it as it is and the PUT can first
    // add "published". The forged userId must be ignored.
    const std::string body = R"({"id":null,"userId":"forged","triggerId":")" + trigger + "\"," + data;
    Json scene = Ok(Call("POST", "Scene", body + "}"));
    const std::string path = "Scene/" + scene["id"].get<std::string>();
    EXPECT_NE(scene["userId"], "forged");
    EXPECT_EQ(scene["sceneName"], "New Scene");
    EXPECT_THAT(scene["dateCreated"].get<std::string>(), testing::MatchesRegex("[0-9-]{10}T[0-9:]{8}\\.[0-9]{3}Z"));
    EXPECT_EQ(Call("GET", "Response/" + trigger).Body,
              R"({"type":"about:blank","title":"Not Found","status":404,)"
              R"("detail":"This trigger has no published scene.","instance":"/api/Response/)" +
                  trigger + "\"}");

    // Keeps the PUT's reply as the expected scene for the comparison after the trigger is deleted.
    scene = Ok(Call("PUT", path, body + R"(,"published":true})"));
    // Sent without a token: a published response is open to anyone.
    EXPECT_THAT(Backend.Send("GET", Url("/api/Response/" + trigger)).Body, HasSubstr(data));
    EXPECT_EQ(Get(path + "/sceneAndTrigger")["trigger"]["id"], trigger);

    Ok(Call("DELETE", "Trigger/" + trigger));
    // Deleting the trigger must leave the scene exactly as it was, its triggerId included.
    EXPECT_EQ(Get(path), scene);
    Ok(Call("DELETE", path));
    EXPECT_EQ(Call("GET", "Scene").Body, R"({"pageIndex":0,"pageSize":500,"count":0,"results":[]})");
}

TEST_F(WebApi, ListsArePagesOrArrays) {
    const std::string b = Create("Scene", {{"sceneName", "b"}});
    const std::string a = Create("Scene", {{"sceneName", "a"}});
    const std::string c = Create("Scene", {{"sceneName", "c"}});
    // Unsorted lists start with the newest, so c, created last, comes first.
    EXPECT_EQ(Get("Scene")["results"][0]["id"], c);
    // Descending by name the order is c, b, a. Pages count from 0, so page 1 of size 2 holds just
    // a, while count still gives all 3.
    const Json second = Get("Scene?PageIndex=1&PageSize=2&OrderByField=SceneName&Ascending=False");
    EXPECT_EQ(second["count"], 3);
    EXPECT_EQ(second["results"], Json::array({Get("Scene/" + a)}));
    // Asking by id returns a bare array instead of a page and skips ids that do not exist.
    EXPECT_EQ(Get("Scene?sceneIds=" + b + "&sceneIds=gone"), Json::array({Get("Scene/" + b)}));
    EXPECT_EQ(Call("GET", "Trigger?").Body, "[]");

    const std::string campaign = Create("Campaign", {{"campaignName", "Spring"}, {"sceneIds", {a}}});
    EXPECT_EQ(Get("Campaign")[0]["campaignName"], "Spring");
    EXPECT_EQ(Get("Campaign/" + campaign + "/scenes")["results"][0]["id"], a);
}

TEST_F(WebApi, AStrangerReadsWhatIsPublishedAndChangesNothing) {
    const std::string shown = Ok(Upload("Trigger", Picture(1, 16)))["id"];
    const std::string hidden = Ok(Upload("Trigger", Picture(2, 16)))["id"];
    const std::string published = Create("Scene", {{"triggerId", shown}, {"published", true}});
    const std::string draft = Create("Scene", {{"triggerId", hidden}});
    const std::string content = Ok(Upload("Content", Video(), "video/mp4"))["id"];
    // From here on Eve is asking, while everything above belongs to the fixture's user.
    Token = Backend.Register("eve@example.com").AccessToken;

    // What Eve may not see answers 404, as if it did not exist; what she can see but not change,
    // or whose contents she may not list, answers 403.
    const std::tuple<std::string, std::string, int> cases[]{
        {"GET", "Scene/" + published, 200},          {"GET", "Trigger/" + shown, 200},
        {"GET", "Trigger/" + shown + "/scene", 200}, {"GET", "Scene/" + draft, 404},
        {"GET", "Trigger/" + hidden, 404},           {"GET", "Trigger/" + hidden + "/scene", 404},
        {"GET", "Content/" + content, 404},          {"DELETE", "Content/" + content, 404},
        {"PUT", "Scene/" + published, 403},          {"DELETE", "Scene/" + published, 403},
        {"DELETE", "Trigger/" + shown, 403},         {"GET", "Scene/" + published + "/content", 403}};
    for (const auto& [method, path, status] : cases)
        EXPECT_EQ(Call(method, path, method == "PUT" ? "{}" : "").Status, status) << method << ' ' << path;
    // Being able to read a published trigger does not allow building a scene on it.
    EXPECT_EQ(Call("POST", "Scene", Json{{"triggerId", shown}}.dump()).Status, 403);
    // Her own list stays empty although someone else's published scene is readable by id.
    EXPECT_EQ(Get("Scene")["count"], 0);
    // The hidden trigger is dropped from the result without an error, leaving one of the two.
    EXPECT_EQ(Get("Trigger?triggerIds=" + shown + "&triggerIds=" + hidden).size(), 1u);
}

TEST_F(WebApi, ContentIsServedInRangesAndKeptWhileInUse) {
    const Json video = Ok(Upload("Content", Video(), "video/mp4"));
    EXPECT_EQ(video["contentType"], "Video");
    // The name comes back whole, path parts and quote included: it is data and does not decide
    // where the file is stored.
    EXPECT_EQ(video["fileName"], "../../it's.jpg");
    EXPECT_EQ(Ok(Upload("Content", Picture(1, 16)))["contentType"], "Image");

    const std::string size = std::to_string(Video().size()), last = std::to_string(Video().size() - 1);
    // Both ends of a range are inclusive, so 2-4 is three bytes. An end past the file is cut to
    // the last byte, "-1" means the final byte, and a start equal to the size lies just outside
    // and gets 416 with the size alone.
    const std::tuple<std::string, int, std::string, std::string> ranges[]{
        {"bytes=2-4", 206, Video().substr(2, 3), "bytes 2-4/" + size},
        {"bytes=8-", 206, Video().substr(8), "bytes 8-" + last + "/" + size},
        {"bytes=7-99999999", 206, Video().substr(7), "bytes 7-" + last + "/" + size},
        {"bytes=-1", 206, Video().substr(Video().size() - 1), "bytes " + last + "-" + last + "/" + size},
        {"bytes=" + size + "-", 416, "", "bytes */" + size}};
    for (const auto& [range, status, body, header] : ranges) {
        HttpReply reply = Backend.Send("GET", video["path"], {{"Range", range}});
        EXPECT_EQ(std::tie(reply.Status, reply.Body, reply.Headers["Content-Range"]), std::tie(status, body, header));
    }

    const std::string path = "Content/" + video["id"].get<std::string>();
    const std::string scene = "Scene/" + Create("Scene", Json::object());
    // Builds a scene body that lists the video, either as used in a widget or merely attached.
    const auto link = [&](bool inWidget) {
        return Json{{"contentIds", {{{"id", video["id"]}, {"inWidget", inWidget}}}}};
    };
    // Two kinds of use block a delete: a link marked inWidget, and the file's address inside the
    // scene's data with no link at all.
    for (const Json& use : {link(true), Json{{"data", {{"url", video["path"]}}}}}) {
        Ok(Call("PUT", scene, use.dump()));
        EXPECT_EQ(Call("GET", path + "/canDelete").Body, "false");
        EXPECT_EQ(Call("DELETE", path).Status, 409);
    }
    // This PUT replaces the scene's data too, so the address from the last round is gone. A link
    // outside any widget still lists the content but no longer protects it.
    Ok(Call("PUT", scene, link(false).dump()));
    EXPECT_EQ(Get(scene + "/content"), Json::array({video}));
    Ok(Call("DELETE", path));
    EXPECT_EQ(Backend.Send("GET", video["path"]).Status, 404);
}

TEST_F(WebApi, ProfileHistoryAndLikes) {
    EXPECT_EQ(Call("GET", "User/profile").Status, 404);
    const Json created = Ok(Call("POST", "User/profile"));
    // Creating the profile twice returns the first one, and the path matches whatever its case.
    EXPECT_EQ(Ok(Call("POST", "User/Profile", "{}")), created);
    Ok(Call("PUT", "User/profile", R"({"firstName":"Ada","emailAddress":"other@example.com"})"));
    EXPECT_EQ(Get("User/Profile")["firstName"], "Ada");
    // The address belongs to the account, so the one in the PUT is ignored while firstName is
    // taken.
    EXPECT_EQ(Get("User/Profile")["emailAddress"], "ada@example.com");

    // The repeated id makes no third entry but moves to the front, which is why limit=1 returns it
    // below. It is stored decoded, as "a/b".
    for (const std::string id : {"a%2Fb", "c", "a%2Fb"}) Ok(Call("POST", "User/profile/history/" + id));
    EXPECT_EQ(Get("User/Profile/History").size(), 2u);
    EXPECT_EQ(Get("User/profile/history?limit=1").size(), 1u);
    EXPECT_EQ(Get("User/profile/history?limit=1")[0]["responseId"], "a/b");

    Ok(Call("POST", "User/profile/like/c"));
    EXPECT_EQ(Get("User/profile/like")[0]["responseId"], "c");
    Ok(Call("DELETE", "User/Profile/Like/c"));
    EXPECT_EQ(Call("GET", "User/profile/like").Body, "[]");
}

TEST_F(WebApi, BadRequestsAreRefused) {
    // Each row is method, path, body and expected status. The 100,000 open brackets must be
    // refused rather than exhaust the parser's stack, and 5 << 20 is 5 MiB, over the body limit.
    // "upload" under Trigger and Content is a route of its own, so a wrong method gives 405
    // instead of a search for that id.
    const std::tuple<std::string, std::string, std::string, int> cases[]{
        {"POST", "Scene", "{", 400},
        {"POST", "Scene", R"({"published":"yes"})", 400},
        {"POST", "Scene", R"({"contentIds":[1]})", 400},
        {"POST", "Scene", R"({"triggerId":"' OR 1=1 --"})", 400},
        {"POST", "Scene", std::string(100'000, '['), 400},
        {"POST", "Scene", std::string(5 << 20, ' '), 413},
        {"POST", "Trigger/upload", "", 400},
        {"GET", "Scene?PageSize=-1", "", 400},
        {"GET", "Scene/%FF", "", 404},
        {"GET", "Scene/", "", 404},
        {"PUT", "Scene", "{}", 405},
        {"GET", "Trigger/upload", "", 405},
        {"DELETE", "Content/upload", "", 405},
        {"PATCH", "Scene", "{}", 405},
        {"GET", std::string(9000, 'a'), "", 414},
        {"BREW", "Scene", "", 400}};
    for (const auto& [method, path, body, status] : cases) {
        const HttpReply reply = Call(method, path, body);
        ASSERT_EQ(reply.Status, status) << method << ' ' << path;
        // The error body has to be JSON and repeat the status of the reply.
        EXPECT_EQ(Json::parse(reply.Body)["status"], status);
    }
    // The escaped slash must not lead out of the files folder to its neighbours.
    EXPECT_EQ(Backend.Send("GET", Url("/files/..%2Fclient.yaml")).Status, 404);

    // Answered at once, without waiting for the rest of the body that they announce.
    const std::pair<std::string, int> lengths[]{
        {"5000000000", 413}, {"-5", 400}, {"99999999999999999999", 413}, {"1e3", 400}};
    for (const auto& [length, status] : lengths) {
        HttpReply reply = Backend.Send("POST", Backend.Setting("kestuAPIUrl") + "Scene",
                                       {{"authorization", "Bearer " + Token}, {"Content-Length", length}}, "{}");
        EXPECT_EQ(reply.Status, status) << length;
        // The announced body is left unread, so the connection cannot be used for another request
        // and has to be closed.
        EXPECT_EQ(reply.Headers["Connection"], "close") << length;
    }
    // None of the refused requests may have left a scene behind.
    EXPECT_EQ(Get("Scene")["count"], 0);
}

}  // namespace
}  // namespace kestu::test
