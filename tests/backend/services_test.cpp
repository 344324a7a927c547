#include <fstream>

#include <arpa/inet.h>

#include "backend/backend_test.h"
#include "backend/http/server.h"
#include "backend/security/crypto.h"

namespace kestu::test {
namespace {

class Services : public BackendTest {
protected:
    int Port() const { return std::stoi(Backend.Setting("authDomain").substr(sizeof "127.0.0.1")); }

    Json Processed(const Json& uploaded) const {
        Json trigger = uploaded;
        while (trigger["vuforiaProcessingStatus"] == "Processing")
            trigger = Get("Trigger/" + trigger["id"].get<std::string>());
        return trigger;
    }

    HttpReply Query(const std::string& frame, std::time_t age = 0,
                    const std::string& key = "cloudRecoSecretKey") const {
        using namespace backend;
        const std::time_t sent = std::time(nullptr) - age;
        std::ostringstream date;
        date << std::put_time(std::gmtime(&sent), "%a, %d %b %Y %H:%M:%S GMT");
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
    EXPECT_EQ(Query(Picture(1)).Body, R"({"target":null})");

    Create("Scene", {{"triggerId", id}, {"published", true}});
    const Json twin = Ok(Upload("Trigger", Picture(1)));
    Backend.Restart();
    const Json target = Ok(Query(Picture(1)))["target"];
    EXPECT_EQ(target["metadata"], R"({"triggerId":")" + id + R"(","origin":"JOV"})");
    EXPECT_TRUE(backend::FromBase64(target["picture"].get<std::string>()) == Picture(1));
    EXPECT_EQ(Query(Picture(2)).Body, R"({"target":null})");
    const Json duplicate = Processed(twin);
    EXPECT_EQ(Get("Trigger/" + id + "/duplicates"), Json::array({duplicate}));

    Ok(Call("DELETE", "Trigger/" + id));
    EXPECT_EQ(Query(Picture(1)).Body, R"({"target":null})");
}

TEST_F(Services, RecognitionRefusesWhatIsUnusable) {
    EXPECT_EQ(Processed(Ok(Upload("Trigger", Picture(1, 1))))["vuforiaProcessingStatus"], "Failed");
    EXPECT_EQ(Query(Picture(1, 16), 0, "authClientId").Status, 401);
    EXPECT_EQ(Query(Picture(1, 16), 3600).Status, 403);
    EXPECT_EQ(Query("no picture").Status, 422);
    EXPECT_EQ(Query(Picture(1, 1)).Body, R"({"target":null})");
}

TEST_F(Services, DataAndAddressesSurviveAKillEvenIfThePortIsTaken) {
    const std::string url = Ok(Upload("Content", Video(), "video/mp4"))["path"];
    const std::string scene = Create("Scene", {{"data", {{"url", url}}}});
    Backend.Restart();
    EXPECT_EQ(Backend.Send("GET", url).Body, Video());

    Backend.Kill();
    const backend::Server squatter(Port(), std::nullopt);
    Backend.Start();
    EXPECT_NE(Port(), squatter.Port());
    EXPECT_EQ(Backend.Send("GET", Get("Scene/" + scene)["data"]["url"]).Body, Video());
}

TEST_F(Services, TheFolderIsPrivateAndServesOneBackend) {
    using std::filesystem::perms;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Backend.Folder()))
        if (entry.is_regular_file()) EXPECT_EQ(entry.status().permissions() & ~perms::owner_all, perms::none) << entry;
    EXPECT_EQ(Backend.Run({}), 1);
}

TEST_F(Services, IdleConnectionsHoldUpNeitherRequestsNorTheExit) {
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(Port()), .sin_addr = {htonl(INADDR_LOOPBACK)}};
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
    EXPECT_THAT(Backend.Events(),
                testing::ElementsAre(testing::IsSupersetOf(
                    {Pair("cid", "a&b"), Pair("evt", "Deep Link"), Pair("uid", "guest|1"), Pair("lat", "-1.5")})));

    create_directory(Backend.Folder() / "legacy");
    std::ofstream(Backend.Folder() / "legacy/42.json") << R"({"id":42})";
    const std::string url = Backend.Setting("kestuLegacyCMSUrl") + "cloud/getResponse.aspx?cid=x&id=";
    EXPECT_EQ(Backend.Send("GET", url + "42").Body, R"({"id":42})");
    EXPECT_EQ(Backend.Send("GET", url + "..%2Flegacy%2F42").Status, 404);
}

TEST_F(Services, LinksAndPush) {
    const Json link =
        Ok(Backend.Send("POST", Backend.Setting("linksUrl"), {}, R"({"title":"<b>","metadata":{"trigger_id":"t"}})"));
    EXPECT_EQ(Ok(Backend.Send("GET", Backend.Setting("linksUrl") + "/" + link["id"].get<std::string>())), link);
    EXPECT_THAT(Backend.Send("GET", link["url"]).Body, testing::HasSubstr("<h1>&#60;b&#62;</h1>"));

    ASSERT_EQ(Backend.Run({"push", "--title", "Old"}), 0);
    EXPECT_EQ(Backend.Send("GET", Backend.Setting("pushUrl")).Body, R"({"cursor":1,"notifications":[]})");
    ASSERT_EQ(Backend.Run({"push", "--title", "New", "--body", "Look", "--trigger-id", "t"}), 0);
    EXPECT_EQ(Backend.Send("GET", Backend.Setting("pushUrl") + "?after=1").Body,
              R"({"cursor":2,"notifications":[{"id":"2","title":"New","body":"Look","silent":false,)"
              R"("additionalData":{"trigger_id":"t"}}]})");
}

}  // namespace
}  // namespace kestu::test
