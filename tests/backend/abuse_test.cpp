#include <random>
#include <thread>

#include <fmt/core.h>
#include <httplib.h>

#include "backend/backend_test.h"
#include "backend/storage/disk.h"
#include "backend/storage/file_store.h"
#include "support/attacks.h"

namespace kestu::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Abuse : public BackendTest {
protected:
    /// A connection to that loopback port, which has sent those bytes.
    static int Connect(int port, std::string_view bytes = "") {
        const int client = ConnectFrom(port, bytes);
        if (client < 0) throw std::runtime_error("Cannot connect");
        return client;
    }

    std::vector<std::string> StoredFiles() const {
        std::vector<std::string> names;
        for (const auto& file : std::filesystem::directory_iterator(Backend.Folder() / "files"))
            names.push_back(file.path().filename());
        return names;
    }
};

TEST_F(Abuse, IdleAndSlowClientsHoldUpNobody) {
    RaiseDescriptorLimit();
    // The backend gets fewer descriptors than there are clients, as on a system with a low limit.
    Backend.LimitDescriptors(512);
    Backend.Restart();
    std::vector<int> clients;
    for (int client = 0; client < 1200; ++client) {
        // Some have begun a request that they never finish, in plain HTTP so that it is read as one.
        if (client % 4 == 0)
            clients.push_back(Connect(PagesPort(Backend), "GET /help HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
        else
            clients.push_back(Connect(SecurePort(Backend)));
    }
    EXPECT_EQ(Backend.Send("GET", Url("/push")).Status, 200);
    EXPECT_EQ(Call("GET", "Scene").Status, 200);
    EXPECT_EQ(Backend.Send("GET", Backend.Setting("websiteUrl") + "help").Status, 200);
    for (const int client : clients) close(client);
}

TEST_F(Abuse, SlowSendersHoldUpNobody) {
    // Many more than there are workers, each of which would wait for the rest of the body in vain.
    std::vector<int> clients;
    for (int client = 0; client < 300; ++client)
        clients.push_back(Connect(PagesPort(Backend),
                                  "POST /authorize HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                  "Content-Type: application/x-www-form-urlencoded\r\n"
                                  "Content-Length: 100\r\n\r\naction=sign-in"));
    EXPECT_EQ(Backend.Send("GET", Backend.Setting("websiteUrl") + "help").Status, 200);
    for (const int client : clients) close(client);
}

TEST_F(Abuse, LargeUploadsGiveTheirMemoryBack) {
    // A video that an MP4 box of padding makes large.
    constexpr std::uint32_t kPadding = 100 << 20;
    std::string film = Video();
    for (const int shift : {24, 16, 8, 0}) film += static_cast<char>(kPadding >> shift);
    film += "free" + std::string(kPadding - 8, 'x');

    const double before = Backend.Megabytes("VmRSS");
    for (int upload = 0; upload < 2; ++upload)
        EXPECT_EQ(Ok(Upload("Content", film, "video/mp4"))["contentType"], "Video");
    EXPECT_LT(Backend.Megabytes("VmRSS") - before, 150);
}

TEST_F(Abuse, SignInsTakeTurnsWithTheirMemory) {
    // The peak from here on.
    std::ofstream(fmt::format("/proc/{}/clear_refs", Backend.ProcessId())) << "5";
    const double before = Backend.Megabytes("VmRSS");
    std::atomic<int> registered = 0;
    {
        std::vector<std::jthread> users;
        for (int user = 0; user < 24; ++user) {
            users.emplace_back([&, user] {
                if (!Backend.Register(fmt::format("user{}@example.com", user)).AccessToken.empty()) ++registered;
            });
        }
    }
    EXPECT_EQ(registered, 24);
    EXPECT_LT(Backend.Megabytes("VmHWM") - before, 300);
    EXPECT_FALSE(Backend.SignIn("user7@example.com").AccessToken.empty());
}

TEST_F(Abuse, UploadsAreWhatTheyClaimOrNothingIsStored) {
    const std::string jpeg = Picture(3, 64), png = EncodePng(Bitmap(64, 64, {10, 200, 30, 255}));
    std::string noise(4096, '\0');
    std::ranges::generate(noise, std::mt19937(7));
    const std::tuple<std::string, std::string, std::string, int> refused[]{
        {"Content", "<script>", "image/png", 415},
        {"Content", png.substr(0, png.size() - 20), "image/png", 422},
        {"Content", jpeg.substr(0, jpeg.size() / 2), "image/jpeg", 422},
        {"Content", noise, "video/mp4", 422},
        {"Content", Video().substr(0, Video().size() / 2), "video/mp4", 422},
        {"Trigger", "no picture", "image/jpeg", 415},
        {"Trigger", jpeg.substr(0, jpeg.size() / 2), "image/jpeg", 422}};
    for (int number = 0; const auto& [kind, bytes, type, status] : refused) {
        const HttpReply reply = Upload(kind, bytes, type);
        EXPECT_EQ(reply.Status, status) << ++number << ' ' << reply.Body;
        EXPECT_FALSE(Json::parse(reply.Body)["detail"].get<std::string>().empty());
    }
    EXPECT_EQ(Get("Content")["count"], 0);
    EXPECT_EQ(Get("Trigger")["count"], 0);
    EXPECT_THAT(StoredFiles(), IsEmpty());

    // What the application uploads is kept as it came.
    for (const auto& [bytes, type] : {std::pair(jpeg, "image/jpeg"), {png, "image/png"}, {Video(), "video/mp4"}})
        EXPECT_EQ(Backend.Send("GET", Ok(Upload("Content", bytes, type))["path"]).Body, bytes) << type;
    EXPECT_EQ(Ok(Upload("Trigger", jpeg))["width"], "64");
}

TEST_F(Abuse, AnUploadGoesToADraftThatACutLeavesNowhere) {
    const std::string kept = backend::FileNameOf(Ok(Upload("Content", Picture(1, 16)))["path"]);
    const std::filesystem::path files = Backend.Folder() / "files";
    const auto drafts = [&] {
        return std::ranges::count_if(StoredFiles(), [](const std::string& name) { return name.ends_with(".part"); });
    };

    httplib::Client client(Url(""));
    client.set_ca_cert_path(Backend.Setting("trustedAuthority"));
    const std::string head =
        "--cut-here\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.mp4\"\r\n"
        "Content-Type: video/mp4\r\n\r\n" +
        std::string(1 << 20, 'x');
    bool drafted = false;
    const auto cut = [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        if (offset == 0) return sink.write(head.data(), head.size());
        // The part that has come so far is on the disk, not in memory; then the client gives up.
        for (int look = 0; look < 10'000 && !drafted; ++look) {
            drafted = drafts() == 1 && file_size(files / StoredFiles().back()) > 0;
            std::this_thread::yield();
        }
        return false;
    };
    client.Post("/api/Content/upload", {{"Authorization", "Bearer " + Token}}, 8 << 20, cut,
                "multipart/form-data; boundary=cut-here");
    EXPECT_TRUE(drafted);
    // The backend notices the cut once it reads on; any request after it finds the draft gone soon.
    for (int look = 0; look < 1000 && drafts() > 0; ++look) Backend.Send("GET", Url("/push"));
    EXPECT_EQ(drafts(), 0);

    // Nor may one form open a draft for each of thousands of files.
    std::string form;
    for (int file = 0; file < 1000; ++file)
        form += fmt::format("--cut-here\r\nContent-Disposition: form-data; name=\"f{}\"; filename=\"f\"\r\n\r\nx\r\n",
                            file);
    EXPECT_EQ(
        Backend
            .Send("POST", Url("/api/Content/upload"),
                  {{"authorization", "Bearer " + Token}, {"content-type", "multipart/form-data; boundary=cut-here"}},
                  form + "--cut-here--\r\n")
            .Status,
        413);
    EXPECT_EQ(drafts(), 0);

    // Drafts from a kill, and files that no record names, are gone after a start, even one whose name ends another's.
    backend::WriteFile(files / "a.part", "half");
    backend::WriteFile(files / kept.substr(1), "nobody's");
    Backend.Restart();
    EXPECT_THAT(StoredFiles(), ElementsAre(kept));
}

}  // namespace
}  // namespace kestu::test
