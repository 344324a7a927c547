/*
 * Runs a backend and checks over HTTP what it does beyond the web API: image recognition, restarts
 * and kills, private files, analytics, links and push. Recognition tests upload a picture, poll
 * until it is processed, publish a scene on its trigger and then send a signed frame to see which
 * trigger answers. The tests share the fixture's Backend and its Token; assigning Token changes
 * the user that later requests act for, so the order of those assignments matters.
 */
#include <fstream>
#include <future>
#include <thread>

#include <arpa/inet.h>

#include "backend/backend_test.h"
#include "backend/http/server.h"
#include "backend/security/crypto.h"
#include "backend/storage/file_store.h"
#include "backend/storage/store.h"
#include "tracking/scenery.h"

namespace kestu::test {
namespace {

// Upload, Create, Get and Call act for the user in Token, while Query signs with the backend's own
// recognition keys, so what Recognised returns does not depend on who is signed in.
class Services : public BackendTest {
protected:
    int Port() const { return std::stoi(Backend.Setting("authDomain").substr(sizeof "127.0.0.1")); }

    // Polls the trigger by its id until it leaves "Processing", and returns the last reply, so
    // callers see the final status, rating and holder. A trigger that is already settled comes
    // back as it was passed in, without a request.
    Json Processed(const Json& uploaded) const {
        Json trigger = uploaded;
        while (trigger["vuforiaProcessingStatus"] == "Processing")
            trigger = Get("Trigger/" + trigger["id"].get<std::string>());
        return trigger;
    }

    /// Of a print of the JPEG on a desk, from close by and a little to one side.
    static std::string Photograph(const std::string& jpeg) {
        const Bitmap picture = DecodeImage(jpeg);
        const tracking::Frame frame =
            tracking::Film(tracking::SimulatedDesk(tracking::Image::FromBottomUp(picture.Width(), picture.Height(),
                                                                                 std::as_bytes(picture.Pixels()))),
                           {.Distance = 0.8, .Heading = 10, .Tilt = 15});
        // Bitmap rows run from the bottom up and the frame's from the top down, so the copy is
        // mirrored: with 480 rows, row 0 of the bitmap takes row 479 of the frame. Both have the
        // same size, which the memcpy relies on.
        const tracking::Image& pixels = frame.Pixels;
        Bitmap photograph(pixels.Width(), pixels.Height());
        for (int y = 0; y < pixels.Height(); ++y) {
            const auto row = pixels.Row(pixels.Height() - 1 - y);
            std::memcpy(photograph.Row(y).data(), row.data(), row.size());
        }
        return EncodeJpeg(photograph);
    }

    // Waits for processing to end but does not check how it ended; a trigger that came out
    // "Failed" returns its id too.
    std::string Uploaded(const std::string& jpeg) const { return Processed(Ok(Upload("Trigger", jpeg)))["id"]; }

    std::string Status(const std::string& triggerId) const {
        return Get("Trigger/" + triggerId)["vuforiaProcessingStatus"];
    }

    /// The trigger that a frame of the picture is taken for.
    Json Recognised(const std::string& jpeg) const {
        // The metadata is JSON text inside a JSON string, hence the second parse. A frame that
        // matches nothing gives a null Json, which compares unequal to any id.
        const Json target = Ok(Query(jpeg))["target"];
        return target.is_null() ? target : Json::parse(target["metadata"].get<std::string>())["triggerId"];
    }

    // Sends the whole scene back with one field changed, so that the PUT keeps its trigger and
    // data. Token has to be that of the scene's owner.
    void Publish(const std::string& sceneId, bool published) const {
        Json scene = Get("Scene/" + sceneId);
        scene["published"] = published;
        Ok(Call("PUT", "Scene/" + sceneId, scene.dump()));
    }

    // Age, in seconds, backdates the request, and key names the setting whose value signs it; the
    // defaults make a valid request.
    HttpReply Query(const std::string& frame, std::time_t age = 0,
                    const std::string& key = "cloudRecoSecretKey") const {
        using namespace backend;
        const std::time_t sent = std::time(nullptr) - age;
        std::ostringstream date;
        date << std::put_time(std::gmtime(&sent), "%a, %d %b %Y %H:%M:%S GMT");
        // The signature covers the date and the hash of the frame, joined by a newline. The date
        // signed must be the very text sent in the Date header, so both come from the same stream.
        const std::string signature = Hex(HmacSha256(Backend.Setting(key), date.str() + "\n" + Hex(Sha256(frame))));
        return Backend.Send("POST", Backend.Setting("cloudRecoUrl"),
                            {{"Date", date.str()},
                             {"Content-Type", "image/jpeg"},
                             {"Authorization", "Kestu " + Backend.Setting("cloudRecoAccessKey") + ":" + signature}},
                            frame);
    }
};

TEST_F(Services, RecognisesPublishedTriggersAcrossARestart) {
    const Json trigger = Processed(Ok(Upload("Trigger", Picture(1))));
    const std::string id = trigger["id"];
    EXPECT_EQ(trigger["vuforiaProcessingStatus"], "Success");
    EXPECT_GE(trigger["vuforiaTrackingRating"], 3);
    // Processed but without a published scene, the trigger is not yet an answer.
    EXPECT_EQ(Query(Picture(1)).Body, R"({"target":null})");

    Create("Scene", {{"triggerId", id}, {"published", true}});
    // The upload is not waited for, so the restart may come while the twin is still being
    // processed. Processed(twin) below then needs the restarted backend to finish the job.
    const Json twin = Ok(Upload("Trigger", Picture(1)));
    Backend.Restart();
    const Json target = Ok(Query(Picture(1)))["target"];
    EXPECT_EQ(target["metadata"], R"({"triggerId":")" + id + R"(","origin":"JOV"})");
    // EXPECT_TRUE around the comparison keeps a mismatch from printing both pictures' bytes.
    EXPECT_TRUE(backend::FromBase64(target["picture"].get<std::string>()) == Picture(1));
    EXPECT_EQ(Query(Picture(2)).Body, R"({"target":null})");
    const Json duplicate = Processed(twin);
    EXPECT_EQ(Get("Trigger/" + id + "/duplicates"), Json::array({duplicate}));

    // The twin has the same picture but no published scene, so nothing answers once this trigger
    // is gone.
    Ok(Call("DELETE", "Trigger/" + id));
    EXPECT_EQ(Query(Picture(1)).Body, R"({"target":null})");
}

TEST_F(Services, APictureStaysWithItsOldestPublishedTrigger) {
    const std::string print = Picture(3), photograph = Photograph(print);
    const std::string ada = Token, bob = Backend.Register("bob@example.com").AccessToken;
    const std::string adas = Uploaded(print);
    const std::string adasScene = Create("Scene", {{"triggerId", adas}, {"published", true}});

    // Bob photographs Ada's print and publishes a scene on it, as the composer would not let him.
    Token = bob;
    const std::string bobs = Uploaded(photograph);
    // Checks both signs of a held trigger together: with a holder it is "Failed" and names that
    // trigger, with null it is "Success". It reads Bob's trigger, so Token is set to Bob's before
    // each call.
    const auto expectHeldBy = [&](const Json& holder) {
        const Json trigger = Get("Trigger/" + bobs);
        EXPECT_EQ(trigger["vuforiaProcessingStatus"], holder.is_null() ? "Success" : "Failed");
        EXPECT_EQ(trigger["heldByTriggerId"], holder);
    };
    expectHeldBy(adas);
    const std::string bobsScene = Create("Scene", {{"triggerId", bobs}, {"published", true}});
    // Publishing does not free the copy: Ada's trigger is older and still published.
    expectHeldBy(adas);
    EXPECT_EQ(Recognised(print), adas);
    EXPECT_EQ(Recognised(photograph), adas);
    const Json duplicates = Get("Trigger/" + bobs + "/duplicates");
    ASSERT_EQ(duplicates.size(), 1u);
    EXPECT_EQ(duplicates[0]["id"], adas);

    // While Ada edits her scene unpublished, Bob's answers; once she publishes it again, hers does at once.
    Token = ada;
    // Unpublishing gives up the hold, so Bob's copy changes from "Failed" to "Success" without a
    // new upload.
    Publish(adasScene, false);
    EXPECT_EQ(Status(adas), "Success");
    EXPECT_EQ(Recognised(print), bobs);
    Token = bob;
    expectHeldBy(nullptr);
    Token = ada;
    Publish(adasScene, true);
    EXPECT_EQ(Status(adas), "Success");
    EXPECT_EQ(Recognised(print), adas);
    Token = bob;
    expectHeldBy(adas);
    // Who holds the picture has to come out the same from what is stored on disk.
    Backend.Restart();
    EXPECT_EQ(Recognised(print), adas);

    // A deleted scene holds nothing.
    Token = ada;
    Ok(Call("DELETE", "Scene/" + adasScene));
    EXPECT_EQ(Recognised(print), bobs);
    Token = bob;
    expectHeldBy(nullptr);
}

TEST_F(Services, OfOnesOwnCopiesTheNewestAnswers) {
    // Whichever of the two matches the frame better.
    std::map<std::string, std::string> newest;
    // The first round uploads the print and then its photograph, the second the other way round.
    // Each round has its own picture, 4 or 5, because both rounds' triggers stay published in the
    // same backend.
    for (const bool photographFirst : {false, true}) {
        const std::string print = Picture(photographFirst ? 5 : 4);
        const std::string first = Uploaded(photographFirst ? Photograph(print) : print);
        const std::string second = Uploaded(photographFirst ? print : Photograph(print));
        Create("Scene", {{"triggerId", first}, {"published", true}});
        const std::string secondScene = Create("Scene", {{"triggerId", second}, {"published", true}});
        EXPECT_EQ(Status(first), "Success");
        EXPECT_EQ(Status(second), "Success");
        EXPECT_EQ(Recognised(print), second) << photographFirst;

        // With the newer scene unpublished the older copy steps in, so it was passed over and not
        // discarded.
        Publish(secondScene, false);
        EXPECT_EQ(Recognised(print), first) << photographFirst;
        // Published again, to leave the newer copy as the expected answer after the restart below.
        Publish(secondScene, true);
        newest[print] = second;
    }
    Backend.Restart();
    for (const auto& [print, second] : newest) EXPECT_EQ(Recognised(print), second);
}

TEST_F(Services, SettlingCopiesHoldsUpNobodyAndAStopLeavesItToTheNextStart) {
    const std::string print = Picture(6);
    const std::string ada = Token, bob = Backend.Register("bob@example.com").AccessToken;
    const std::string adas = Uploaded(print);
    const std::string scene = Create("Scene", {{"triggerId", adas}, {"published", true}});
    Token = bob;
    std::vector<std::string> copies;
    // Twelve copies give the backend enough to settle for the test to catch it halfway.
    for (int copy = 0; copy < 12; ++copy) copies.push_back(Uploaded(print));
    const std::string bobsOwn = Uploaded(Picture(7));
    Token = ada;
    Publish(scene, false);
    // Opens the backend's store directly, beside the running process, and looks for the mark kept
    // under Ada's trigger while its copies are being settled.
    const auto unsettled = [&] { return backend::Store(Backend.Folder()).Find("Unsettled", adas).has_value(); };
    // No mark may be left over from unpublishing, or the wait below would end before the
    // republishing had begun.
    ASSERT_FALSE(unsettled());

    Json published = Get("Scene/" + scene);
    published["published"] = true;
    // The body is dumped here, on the test's thread; the other thread just sends it and waits for
    // the reply.
    auto republishing =
        std::async(std::launch::async, [&, body = published.dump()] { return Call("PUT", "Scene/" + scene, body); });
    // Gives up after 10,000 looks at least 1 ms apart, so after 10 seconds or more. Once the mark
    // is seen the PUT has gone out as Ada, and Token can change without altering it.
    for (int look = 0; look < 10'000 && !unsettled(); ++look) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(unsettled());
    // Another user's requests are answered meanwhile, recognition too.
    Token = bob;
    EXPECT_EQ(Status(bobsOwn), "Success");
    EXPECT_EQ(Status(copies.front()), "Success");
    EXPECT_EQ(Query(print).Status, 200);
    // The PUT still has no reply, which proves that the requests above were answered during the
    // settling and not after it.
    EXPECT_EQ(republishing.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    EXPECT_EQ(Backend.Stop(), 0);
    // The mark outlives the stop, and from it the next start knows what to finish.
    EXPECT_TRUE(unsettled());
    // Only waits, without taking the result: the stop may have cut the request off, and wait()
    // does not rethrow what the call threw.
    republishing.wait();

    Backend.Start();
    for (int look = 0; look < 10'000 && unsettled(); ++look) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Each copy has to be settled, including those the stop left undone.
    for (const std::string& copy : copies) EXPECT_EQ(Get("Trigger/" + copy)["heldByTriggerId"], adas);
    EXPECT_EQ(Recognised(print), adas);
}

TEST_F(Services, ADeleteThatFailsLeavesTheTriggerAnswering) {
    const std::string print = Picture(8);
    const Json trigger = Processed(Ok(Upload("Trigger", print)));
    const std::string id = trigger["id"];
    Create("Scene", {{"triggerId", id}, {"published", true}});

    // A folder where its file was cannot be removed, and the delete is undone.
    const std::filesystem::path file = Backend.Folder() / "files" / backend::FileNameOf(trigger["path"]);
    std::filesystem::rename(file, Backend.Folder() / "aside");
    // Creating the inner folder turns the file's path into a folder that is not empty; an empty
    // one could still be removed like a file.
    std::filesystem::create_directories(file / "in the way");
    EXPECT_EQ(Call("DELETE", "Trigger/" + id).Status, 500);
    std::filesystem::remove_all(file);
    // The picture is put back before the trigger is queried, so the checks below see the state
    // that the failed delete left behind.
    std::filesystem::rename(Backend.Folder() / "aside", file);

    EXPECT_EQ(Recognised(print), id);
    // The restart shows that the undo reached the store and not just the running process.
    Backend.Restart();
    EXPECT_EQ(Recognised(print), id);
    EXPECT_EQ(Status(id), "Success");
}

TEST_F(Services, RecognitionRefusesWhatIsUnusable) {
    const Json unusable = Processed(Ok(Upload("Trigger", Picture(1, 1))));
    EXPECT_EQ(unusable["vuforiaProcessingStatus"], "Failed");
    // A null holder tells a picture that is unusable in itself from one that failed as a copy of
    // another's.
    EXPECT_EQ(unusable["heldByTriggerId"], nullptr);
    // Signed with the value of another setting, so the signature does not match; the next request
    // is signed correctly but is an hour old.
    EXPECT_EQ(Query(Picture(1, 16), 0, "authClientId").Status, 401);
    EXPECT_EQ(Query(Picture(1, 16), 3600).Status, 403);
    EXPECT_EQ(Query("no picture").Status, 422);
    // A real picture with too little to recognise is no error, unlike bytes that are no picture:
    // it matches nothing.
    EXPECT_EQ(Query(Picture(1, 1)).Body, R"({"target":null})");
}

TEST_F(Services, DataAndAddressesSurviveAKillEvenIfThePortIsTaken) {
    const std::string url = Ok(Upload("Content", Video(), "video/mp4"))["path"];
    const std::string scene = Create("Scene", {{"data", {{"url", url}}}});
    Backend.Restart();
    // The address handed out before the restart is used unchanged, so a plain restart has to keep
    // the port.
    EXPECT_EQ(Backend.Send("GET", url).Body, Video());

    Backend.Kill();
    // Takes the port that the killed backend had and holds it to the end of the test, which forces
    // the new start onto another.
    const backend::Server squatter(Port(), std::nullopt);
    Backend.Start();
    EXPECT_NE(Port(), squatter.Port());
    // The scene was saved with an address on the old port. Its URL has to come back pointing to
    // the new one, since the squatter listens on the old.
    EXPECT_EQ(Backend.Send("GET", Get("Scene/" + scene)["data"]["url"]).Body, Video());
}

TEST_F(Services, TheFolderIsPrivateAndServesOneBackend) {
    using std::filesystem::perms;
    // Masks out the owner's bits and expects nothing to remain: 0600 passes, 0644 leaves 0044 and
    // fails.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Backend.Folder()))
        if (entry.is_regular_file()) EXPECT_EQ(entry.status().permissions() & ~perms::owner_all, perms::none) << entry;
    // A second backend on the folder in use has to give up with exit code 1.
    EXPECT_EQ(Backend.Run({}), 1);
}

TEST_F(Services, IdleConnectionsHoldUpNeitherRequestsNorTheExit) {
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(Port()), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    // These peers connect and then send nothing, not even the start of a TLS handshake, and stay
    // open until after Stop, so both the request and the exit have to get past them.
    std::array<int, 64> idle{};
    for (int& peer : idle) {
        peer = socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_EQ(connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    EXPECT_EQ(Backend.Send("GET", "https://127.0.0.1:" + std::to_string(Port()) + "/push").Status, 200);
    EXPECT_EQ(Backend.Stop(), 0);
    for (const int peer : idle) close(peer);
}

TEST_F(Services, AnalyticsAndLegacyScenes) {
    Ok(Backend.Send("GET", Backend.Setting("analyticsUrl") + "cid=a%26b&evt=Deep%20Link&uid=guest%7C1&lat=-1.5"));
    using testing::Pair;
    // Exactly one event is expected, which may hold further fields. The escaped "&" in "a%26b"
    // must not split the value in two.
    EXPECT_THAT(Backend.Events(),
                testing::ElementsAre(testing::IsSupersetOf(
                    {Pair("cid", "a&b"), Pair("evt", "Deep Link"), Pair("uid", "guest|1"), Pair("lat", "-1.5")})));

    create_directory(Backend.Folder() / "legacy");
    std::ofstream(Backend.Folder() / "legacy/42.json") << R"({"id":42})";
    const std::string url = Backend.Setting("kestuLegacyCMSUrl") + "cloud/getResponse.aspx?cid=x&id=";
    EXPECT_EQ(Backend.Send("GET", url + "42").Body, R"({"id":42})");
    // Decoded, this id is "../legacy/42", which from inside the legacy folder would lead back to
    // the existing 42.json. The 404 shows that an id cannot act as a path.
    EXPECT_EQ(Backend.Send("GET", url + "..%2Flegacy%2F42").Status, 404);
}

TEST_F(Services, LinksAndPush) {
    const Json link =
        Ok(Backend.Send("POST", Backend.Setting("linksUrl"), {}, R"({"title":"<b>","metadata":{"trigger_id":"t"}})"));
    EXPECT_EQ(Ok(Backend.Send("GET", Backend.Setting("linksUrl") + "/" + link["id"].get<std::string>())), link);
    // The title comes from the client, so the page has to show its "<b>" as text and not as
    // markup.
    EXPECT_THAT(Backend.Send("GET", link["url"]).Body, testing::HasSubstr("<h1>&#60;b&#62;</h1>"));

    ASSERT_EQ(Backend.Run({"push", "--title", "Old"}), 0);
    // Without a cursor a client gets the current one and no old notifications; passing it back as
    // "after" brings just the newer ones, here number 2.
    EXPECT_EQ(Backend.Send("GET", Backend.Setting("pushUrl")).Body, R"({"cursor":1,"notifications":[]})");
    ASSERT_EQ(Backend.Run({"push", "--title", "New", "--body", "Look", "--trigger-id", "t"}), 0);
    EXPECT_EQ(Backend.Send("GET", Backend.Setting("pushUrl") + "?after=1").Body,
              R"({"cursor":2,"notifications":[{"id":"2","title":"New","body":"Look","silent":false,)"
              R"("additionalData":{"trigger_id":"t"}}]})");
}

}  // namespace
}  // namespace kestu::test
