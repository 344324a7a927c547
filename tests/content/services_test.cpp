/*
 * Tests the content services against two kinds of server. With the stub server, a test sets the
 * replies by path, calls a service and compares the requests sent, the records returned and the
 * cached lists. With the local backend, records really are stored, so a test can restart it and
 * come back as another user. The stub also receives the analytics requests, which are filtered out
 * when calls are counted and picked out when events are checked.
 */
#include "content/services/services.h"

#include <gmock/gmock.h>

#include "account/api/authentication_manager.h"
#include "content/api/resources_json.h"
#include "core/managers/service_manager.h"
#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "engine/graphics/texture.h"
#include "engine/http/web_request.h"
#include "engine/image/codec.h"
#include "support/pixels.h"
#include "support/sign_in.h"
#include "support/stub_server.h"
#include "support/test_video.h"
#include "web/rest/pagination.h"

namespace kestu::test {
namespace {

using namespace content;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Dereferences the registered service directly, so the service must already be registered.
template <class T>
T& Service() {
    return *core::ServiceManager::GetService<T>();
}

template <class T>
std::shared_ptr<T> WithId(const char* id) {
    const auto record = std::make_shared<T>();
    record->Id = id;
    return record;
}

template <class T>
std::vector<std::string> IdsOf(const List<T>& list) {
    std::vector<std::string> ids;
    for (const auto& record : list) ids.push_back(record->Id);
    return ids;
}

// The members depend on their order: the server comes first because the driver needs its
// configuration file, and the services are looked up last. Destruction runs in reverse, so the
// driver goes before the server.
class ServicesOnTheWire : public testing::Test {
protected:
    /// Without analytics.
    std::vector<std::string> Calls() const {
        auto lines = Server.RequestLines();
        std::erase_if(lines, [](const std::string& line) { return line.starts_with("GET /api/v1/"); });
        return lines;
    }

    StubServer Server;
    Driver App{{.ConfigFile = Server.ConfigurationFile()}};
    ISceneService& Scenes = Service<ISceneService>();
    ITriggerService& Triggers = Service<ITriggerService>();
    IContentService& Media = Service<IContentService>();
    ICampaignService& Campaigns = Service<ICampaignService>();
    IResponseService& Responses = Service<IResponseService>();
};

TEST_F(ServicesOnTheWire, EachOperationHasItsPathAndKindOfReply) {
    // The path to answer is what follows the first space of the expected line: "GET /api/Campaign"
    // sets the reply for "/api/Campaign". The reply must be in place before the call, and the last
    // recorded request must then equal the whole line.
    const auto expect = [&](const std::string& line, const char* reply, const auto& call) {
        Server.Answer(line.substr(line.find(' ') + 1), reply);
        App.Await(call());
        EXPECT_EQ(Calls().back(), line);
    };
    // Three kinds of reply: a single record, a page that wraps its list in "results", and a bare
    // list.
    const char *record = "{}", *page = R"({"results": []})", *list = "[]";
    expect("POST /api/Scene", record, [&] { return Scenes.Add(std::make_shared<Scene>()); });
    expect("GET /api/Scene", page, [&] { return Scenes.GetAll(false); });
    expect("GET /api/Scene?PageIndex=0&PageSize=500&OrderByField=DateModified&Ascending=False", page,
           [&] { return Scenes.GetAll(web::PaginationParams()); });
    // A slash or question mark in an id would change the path or start a query, so both are
    // escaped.
    expect("GET /api/Scene/a%2Fb%3F", record, [&] { return Scenes.GetById("a/b?"); });
    // Repeated ids are sent as given, without removing duplicates, and "&" is escaped so that it
    // doesn't split the query.
    expect("GET /api/Scene?sceneIds=a&sceneIds=b%26&sceneIds=a", list,
           [&] { return Scenes.GetMultiple({"a", "b&", "a"}); });
    expect("GET /api/Campaign/c/scenes", page, [&] { return Scenes.GetByCampaignId("c"); });
    expect("GET /api/Trigger/t/scene", record, [&] { return Scenes.GetByTriggerId("t"); });
    // Left as they are, one or two dots would be taken as steps within the path and could be
    // resolved away. As %2E they stay part of the id.
    expect("GET /api/Trigger/%2E%2E/scene", record, [&] { return Scenes.GetByTriggerId(".."); });
    expect("GET /api/Response/%2E", record, [&] { return Responses.GetResponse("."); });
    expect("PUT /api/Scene/s", record, [&] { return Scenes.Update(WithId<Scene>("s")); });
    expect("DELETE /api/Scene/s", "", [&] { return Scenes.Remove(WithId<Scene>("s")); });
    expect("GET /api/Trigger?triggerIds=t", list, [&] { return Triggers.GetMultiple({"t"}); });
    expect("GET /api/Trigger/t/duplicates", list, [&] { return Triggers.GetDuplicates(WithId<Trigger>("t")); });
    expect("GET /api/Content?contentIds=a&contentIds=b", list, [&] { return Media.GetMultiple({"a", "b"}); });
    expect("GET /api/Scene/s/content", list, [&] { return Media.GetBySceneId("s"); });
    expect("GET /api/Campaign", list, [&] { return Campaigns.GetAll(); });
    expect("GET /api/Campaign?campaignIds=c", list, [&] { return Campaigns.GetMultiple({"c"}); });
    expect("GET /legacy/cloud/getResponse.aspx?id=1%262&cid=3", record,
           [&] { return Responses.GetLegacyResponse("1&2", "3"); });
    expect("GET /api/Response/t", record, [&] { return Responses.GetResponse("t"); });

    // Nobody is signed in, so the request carries no authorization header.
    EXPECT_THAT(Server.Requests().back(), testing::Not(HasSubstr("authorization")));
    EXPECT_THAT(Server.Requests().front(),
                HasSubstr(R"({"sceneName":"New Scene","published":false,"triggerId":null,"contentIds":[],"data":{)"));
    // A null record is refused with an exception, as there is no id to build a path from.
    EXPECT_THROW(App.Await(Scenes.Update(nullptr)), std::invalid_argument);
}

TEST_F(ServicesOnTheWire, AnUploadIsAFormWithItsPartsInOrder) {
    Server.Answer("/api/", "{}");
    const auto texture = std::make_shared<Texture>(Quadrants(16));
    App.Await(Triggers.Add(texture));
    App.Await(Media.AddImage(texture, true, "dGh1bWI="));

    // Keeps the headers of the form and its parts but drops the lengths. Splitting at '\n' leaves
    // the '\r' on each line, which is why the patterns below contain it.
    const auto partsOf = [](const std::string& request) {
        std::string heads;
        for (const std::string_view line : Split(request, '\n')) {
            if (line.starts_with("Content-") && !line.starts_with("Content-Length")) heads += line;
        }
        return heads;
    };
    EXPECT_THAT(Calls(), ElementsAre("POST /api/Trigger/upload", "POST /api/Content/upload"));
    // The whole text must match, so the trigger's form has exactly two parts, the name and then a
    // JPEG file.
    EXPECT_THAT(
        partsOf(Server.Requests()[0]),
        testing::MatchesRegex("Content-Type: multipart/form-data; boundary=[^\r]+\r"
                              "Content-Disposition: form-data; name=\"FileName\"\r"
                              "Content-Disposition: form-data; name=\"file\"; filename=\"trigger_[0-9]{14}.jpg\"\r"
                              "Content-Type: image/jpeg\r"));
    // An added image is sent as PNG instead, with the thumbnail's text between the name and the
    // file and passed on unchanged.
    EXPECT_THAT(partsOf(Server.Requests()[1]),
                ContainsRegex("\"FileName\".*\"Base64Thumbnail\".*\"content_[0-9]{14}.png\"\rContent-Type: image/png"));
    EXPECT_THAT(Server.Requests()[1], testing::AllOf(HasSubstr("\r\n\r\ndGh1bWI=\r\n"), HasSubstr("\x89PNG")));
}

TEST_F(ServicesOnTheWire, TheCacheFollowsTheUsersChangesButNeverReachesTheNextUser) {
    // This reply also serves paths below it that have no reply of their own, such as /api/Scene/c.
    Server.Answer("/api/Scene", R"({"results": [{"id": "a"}, {"id": "b"}, {"id": "c"}]})");
    Server.Answer("/api/Scene/b", R"({"id": "b"})");
    Server.Answer("/api/Scene/a", "", 204);
    const auto cached = App.Await(Scenes.GetAll(true));
    // The answer to an update moves to the front, so a, b, c becomes b, a, c. The 204 for a means
    // that nothing was removed, so a stays, and only c leaves the list.
    App.Await(Scenes.Update(WithId<Scene>("b")));
    EXPECT_FALSE(App.Await(Scenes.Remove(WithId<Scene>("a"))));
    EXPECT_TRUE(App.Await(Scenes.Remove(WithId<Scene>("c"))));
    EXPECT_THAT(IdsOf(*cached), ElementsAre("b", "a"));

    // A failed refresh must not empty the cache: the next cached read returns the very same list.
    Server.Answer("/api/Scene", "", 404);
    EXPECT_ANY_THROW(App.Await(Scenes.GetAll(false)));
    EXPECT_EQ(App.Await(Scenes.GetAll(true)), cached);

    Server.Answer("/api/Scene", R"({"results": [{"id": "hers"}]})");
    // The request starts before the cache is cleared and is answered after it. If that late reply
    // were stored, the next user would get "hers" instead of an empty list.
    const auto late = Scenes.GetAll(false);
    core::ServiceManager::ClearServiceCache();
    App.Await(late);
    Server.Answer("/api/Scene", "{}");
    EXPECT_THAT(*App.Await(Scenes.GetAll(true)), IsEmpty());
}

TEST_F(ServicesOnTheWire, ScenesReportWhatWasDoneWithItsTriggerOnlyOnceItIsDone) {
    const auto scene = [](const char* id, const char* trigger) {
        auto record = WithId<Scene>(id);
        record->TriggerId = trigger;
        return record;
    };
    // Cuts the part from "cid=" up to "&uid=" out of each analytics request, which leaves the
    // trigger and the event, as in "cid=stored&evt=Created".
    const auto events = [&] {
        std::vector<std::string> reported;
        for (const std::string& line : Server.RequestLines()) {
            const auto from = line.find("cid=");
            if (line.starts_with("GET /api/v1/") && from != std::string::npos)
                reported.push_back(line.substr(from, line.find("&uid=") - from));
        }
        return reported;
    };

    // Failures first: had any been reported, that would have reached the server before the successes' reports.
    Server.Answer("/api/Scene", "", 500);
    Server.Answer("/api/Scene/s", "", 500);
    EXPECT_ANY_THROW(App.Await(Scenes.Add(scene("", "failed"))));
    EXPECT_ANY_THROW(App.Await(Scenes.Update(scene("s", "failed"))));
    EXPECT_ANY_THROW(App.Await(Scenes.Remove(scene("s", "failed"))));
    // A null reply is a success on the wire, but no record came back, so nothing may be reported.
    Server.Answer("/api/Scene", "null");
    Server.Answer("/api/Scene/s", "null");
    EXPECT_EQ(App.Await(Scenes.Add(scene("", "failed"))), nullptr);
    EXPECT_EQ(App.Await(Scenes.Update(scene("s", "failed"))), nullptr);
    // For a removal, a 204 means that nothing was removed and the call gives false.
    Server.Answer("/api/Scene/s", "", 204);
    EXPECT_FALSE(App.Await(Scenes.Remove(scene("s", "failed"))));

    // Added and edited scenes are reported as the server stored them, a removed one as it was asked for.
    Server.Answer("/api/Scene", R"({"id": "s", "triggerId": "stored"})");
    Server.Answer("/api/Scene/s", R"({"id": "s", "triggerId": "edited"})");
    App.Await(Scenes.Add(scene("", "asked")));
    App.Await(Scenes.Update(scene("s", "asked")));
    EXPECT_TRUE(App.Await(Scenes.Remove(scene("s", "removed"))));
    App.WaitUntil([&] { return events().size() >= 3; });
    // A few more steps give a surplus report the chance to show up before the comparison, which
    // ignores the order of arrival.
    App.Step(5);
    EXPECT_THAT(events(), testing::UnorderedElementsAre("cid=stored&evt=Created", "cid=edited&evt=Edited",
                                                        "cid=removed&evt=Deleted"));
}

TEST_F(ServicesOnTheWire, TheTriggerCacheChangesOnlyForTheVeryObjectThatItHolds) {
    Server.Answer("/api/Trigger", R"({"results": [{"id": "a"}, {"id": "b"}]})");
    // Each request for a single trigger gets this answer with id a, even the update of b. Matching
    // by id would therefore confuse the entries.
    Server.Answer("/api/Trigger/", R"({"id": "a", "fileName": "answer"})");
    const auto cached = App.Await(Triggers.GetAll(true));
    const auto first = cached->at(0);
    const auto second = cached->at(1);

    // Another object with the same id, fetched by itself.
    const auto copy = App.Await(Triggers.GetById("a"));
    ASSERT_NE(copy, first);
    // Update and removal succeed on the server, yet the cached list keeps both of its entries
    // because copy is not one of its objects.
    EXPECT_EQ(App.Await(Triggers.Update(copy))->FileName, "answer");
    EXPECT_TRUE(App.Await(Triggers.Remove(copy)));
    EXPECT_THAT(*cached, ElementsAre(first, second));

    // The answer takes the place of the updated object instead of moving to the front.
    const auto answer = App.Await(Triggers.Update(second));
    EXPECT_THAT(*cached, ElementsAre(first, answer));
    EXPECT_TRUE(App.Await(Triggers.Remove(first)));
    EXPECT_THAT(*cached, ElementsAre(answer));
}

TEST_F(ServicesOnTheWire, PreviewsKeepTheEntriesOrderAndSkipWhatIsGone) {
    // The triggers come back in another order than the entries and without "gone". The scene of
    // "empty" is null, so that entry is skipped too, and b and a are left in the order of the
    // entries.
    Server.Answer("/api/Trigger?", R"([{"id": "a"}, {"id": "b"}, {"id": "empty"}])");
    Server.Answer("/api/Trigger/", R"({"sceneName": "Shown"})");
    Server.Answer("/api/Trigger/empty", "null");
    List<HistoryEntry> entries;
    for (const char* id : {"b", "gone", "empty", "a"})
        entries.emplace_back(std::make_shared<HistoryEntry>())->ResponseId = id;

    const auto previews = App.Await(Responses.GetPreviews(entries));
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(previews[0].Trigger->Id + previews[1].Trigger->Id + previews[1].Scene->Name, "baShown");
    EXPECT_EQ(previews[1].HistoryEntry, entries[3]);
    // One request fetches the triggers together and three more fetch the scenes of those found;
    // "gone" causes none.
    EXPECT_EQ(Calls().size(), 4u);
}

TEST(ServicesOnTheBackend, KeepWhatTheyWereGivenAcrossAKillAndOnlyForItsOwner) {
    LocalBackend backend;
    const TemporaryFolder files;
    WriteTestVideo(files / "clip.mp4");
    const auto texture = std::make_shared<Texture>(Quadrants(64));
    std::shared_ptr<Scene> scene;
    {
        // The inner block ends this driver before the next one starts as another user.
        Driver app({.ConfigFile = backend.ConfigurationFile()});
        SignIn(app, backend);
        const auto trigger = app.Await(Service<ITriggerService>().Add(texture));
        const auto image = app.Await(Service<IContentService>().AddImage(texture, false, ""));
        const auto video = app.Await(Service<IContentService>().AddVideo(files / "clip.mp4", ""));
        // An empty thumbnail was passed, yet the image has one with a width of 256.
        EXPECT_EQ(DecodeImage(backend.Send("GET", image->ThumbnailPath).Body).Width(), 256);

        const auto doomed = app.Await(Service<ISceneService>().Add(std::make_shared<Scene>("Doomed", *trigger)));
        EXPECT_TRUE(app.Await(Service<ISceneService>().Remove(doomed)));
        scene = app.Await(Service<ISceneService>().Add(std::make_shared<Scene>("Owl", *trigger)));
        scene->Published = true;
        scene->ContentIds = {{image->Id, true}};
        app.Await(Service<ISceneService>().Update(scene));
        // Four events are due: Doomed added and removed, Owl added and updated. They must have
        // arrived before the backend restarts.
        app.WaitUntil([&] { return backend.Events().size() == 4; });

        backend.Restart();
        // The same driver goes on without signing in again. Doomed stays removed, and the scene's
        // content holds the linked image but not the video.
        EXPECT_THAT(IdsOf(*app.Await(Service<ISceneService>().GetAll(false))), ElementsAre(scene->Id));
        EXPECT_THAT(IdsOf(app.Await(Service<IContentService>().GetByType(ContentType::Video))), ElementsAre(video->Id));
        EXPECT_THAT(IdsOf(app.Await(Service<IContentService>().GetBySceneId(scene->Id))), ElementsAre(image->Id));
        EXPECT_EQ(backend.Send("GET", video->Path).Body, ReadWholeFile(files / "clip.mp4"));
    }

    Driver other({.ConfigFile = backend.ConfigurationFile()});
    // Without signing in, the published scene can be reached through its trigger but not by its
    // own id. That read gives null and opens a message, which has to be closed before signing in.
    EXPECT_EQ(other.Await(Service<IResponseService>().GetResponse(scene->TriggerId))->Name, "Owl");
    EXPECT_EQ(other.Await(Service<ISceneService>().GetById(scene->Id)), nullptr);
    other.WaitUntil([&] { return other.Sees("Unauthorized"); });
    other.Tap("Cancel");

    SignIn(other, backend, "bob@example.com");
    EXPECT_THAT(*other.Await(Service<ISceneService>().GetAll(true)), IsEmpty());
    // For another user's records, changing calls throw, while a read gives null and shows a
    // message.
    EXPECT_THROW(other.Await(Service<ISceneService>().Update(scene)), WebRequestError);
    EXPECT_THROW(other.Await(Service<ISceneService>().Remove(scene)), WebRequestError);
    EXPECT_EQ(other.Await(Service<IContentService>().GetById(scene->ContentIds[0].Id)), nullptr);
    other.WaitUntil([&] { return other.Sees("Resource Not Found"); });
}

}  // namespace

}  // namespace kestu::test
