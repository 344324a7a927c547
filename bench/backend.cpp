// What the local backend holds on to after large uploads, many sign-ins at once and thousands of unfinished requests,
// and how soon it answers while clients keep connections idle, close or read slowly, or flood it with connections.

#include <atomic>
#include <fstream>
#include <future>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <sys/resource.h>

#include "backend/storage/store.h"
#include "figures.h"
#include "support/attacks.h"
#include "support/local_backend.h"
#include "support/temporary_folder.h"
#include "support/test_picture.h"
#include "support/test_video.h"
#include "uploads.h"

using namespace kestu;

namespace {

/// A real video that a box of padding makes that long.
std::string LargeVideo(std::uint32_t kPadding = 100 << 20) {
    const test::TemporaryFolder folder;
    test::WriteTestVideo(folder / "clip.mp4", {.Seconds = 0.2, .HasSound = false});
    std::ostringstream film;
    film << std::ifstream(folder / "clip.mp4", std::ios::binary).rdbuf();
    std::string bytes = std::move(film).str();
    for (const int shift : {24, 16, 8, 0}) bytes += static_cast<char>(kPadding >> shift);
    return bytes + "free" + std::string(kPadding - 8, 'x');
}

void MeasureUploads(const test::LocalBackend& backend) {
    Uploads uploads(backend);
    const std::string film = LargeVideo();
    const double before = backend.Megabytes("VmRSS");
    for (int upload = 0; upload < 2; ++upload) uploads.File("Content", film, "video/mp4");
    Report("backend.resident_growth_after_two_100mb_uploads", backend.Megabytes("VmRSS") - before, "MB", AtMost(150));
}

void MeasureSignIns(const test::LocalBackend& backend) {
    std::ofstream(fmt::format("/proc/{}/clear_refs", backend.ProcessId())) << "5";
    const double before = backend.Megabytes("VmRSS");
    {
        std::vector<std::jthread> users;
        for (int user = 0; user < 24; ++user)
            users.emplace_back([&, user] { backend.Register(fmt::format("user{}@example.com", user)); });
    }
    Report("backend.resident_peak_growth_24_sign_ins", backend.Megabytes("VmHWM") - before, "MB", AtMost(300));
}

void MeasureIdleClients(const test::LocalBackend& backend, const std::string& name) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);

    const std::string domain = backend.Setting("authDomain");
    const sockaddr_in address{.sin_family = AF_INET,
                              .sin_port = htons(std::stoi(domain.substr(domain.find(':') + 1))),
                              .sin_addr = {htonl(INADDR_LOOPBACK)}};
    std::vector<int> idle;
    for (int client = 0; client < 3000; ++client) {
        // From another loopback address, so that their ports are none that another program wants to listen on.
        const sockaddr_in source{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK + 1)}};
        const int peer = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (bind(peer, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
            connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("Cannot open an idle connection");
        idle.push_back(peer);
    }
    // A new connection for each request, as a new client has. One that gets no answer counts for the time it waited.
    const std::string url = "https://" + domain + "/push";
    ReportTime(name, 5, [&] { backend.Send("GET", url, {{"Connection", "close"}}); }, AtMost(1000));
    for (const int peer : idle) close(peer);
}

/// A signed-in user of the web API.
class Account {
public:
    Account(const test::LocalBackend& backend, const std::string& email)
        : _backend(backend), _token(backend.Register(email).AccessToken) {}

    nlohmann::json Call(const std::string& method, const std::string& path, const std::string& body = "",
                        const std::string& type = "application/json") const {
        const auto reply = _backend.Send(method, _backend.Setting("kestuAPIUrl") + path,
                                         {{"authorization", "Bearer " + _token}, {"content-type", type}}, body);
        if (reply.Status != 200) throw std::runtime_error(reply.Body);
        return nlohmann::json::parse(reply.Body);
    }

    std::string Trigger(const std::string& jpeg) const {
        return Call("POST", "Trigger/upload",
                    "--cut-here\r\nContent-Disposition: form-data; name=\"file\"; filename=\"t.jpg\"\r\n"
                    "Content-Type: image/jpeg\r\n\r\n" +
                        jpeg + "\r\n--cut-here--\r\n",
                    "multipart/form-data; boundary=cut-here")["id"];
    }

    std::string Status(const std::string& triggerId) const {
        return Call("GET", "Trigger/" + triggerId)["vuforiaProcessingStatus"];
    }

    void AwaitProcessing(const std::string& triggerId) const {
        while (Status(triggerId) == "Processing") std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    std::string Scene(const std::string& triggerId, bool published) const {
        return Call("POST", "Scene", nlohmann::json{{"triggerId", triggerId}, {"published", published}}.dump())["id"];
    }

    void Publish(const std::string& sceneId, bool published) const {
        nlohmann::json scene = Call("GET", "Scene/" + sceneId);
        scene["published"] = published;
        Call("PUT", "Scene/" + sceneId, scene.dump());
    }

private:
    const test::LocalBackend& _backend;
    std::string _token;
};

/// How long a stranger waits while the owner of a picture that others copied 70 times unpublishes and republishes it.
void MeasureRepublishing() {
    const test::LocalBackend backend;
    const Account owner(backend, "owner@example.com"), stranger(backend, "stranger@example.com");
    const std::string picture = test::Picture(7, 480);
    const std::string print = owner.Trigger(picture);
    owner.AwaitProcessing(print);
    const std::string scene = owner.Scene(print, true);

    // Ten copiers with seven copies each, half of them published.
    std::vector<std::unique_ptr<Account>> copiers;
    for (int copier = 0; copier < 10; ++copier) {
        copiers.push_back(std::make_unique<Account>(backend, fmt::format("copier{}@example.com", copier)));
        for (int made = 0; made < 7; ++made) {
            const std::string copy = copiers.back()->Trigger(picture);
            copiers.back()->AwaitProcessing(copy);
            if (made % 2) copiers.back()->Scene(copy, true);
        }
    }
    const std::string asked = stranger.Trigger(test::Picture(8, 480));
    stranger.AwaitProcessing(asked);

    std::atomic<bool> done = false;
    double longest = 0;
    std::jthread others([&] {
        while (!done) longest = std::max(longest, MillisecondsOf([&] { stranger.Call("GET", "Trigger/" + asked); }));
    });
    // Each answers once the copies are settled.
    const double unpublishing = MillisecondsOf([&] { owner.Publish(scene, false); });
    const double republishing = MillisecondsOf([&] { owner.Publish(scene, true); });
    done = true;
    others.join();
    Report("backend.unpublish_picture_with_70_copies", unpublishing, "ms");
    Report("backend.republish_picture_with_70_copies", republishing, "ms");
    Report("backend.longest_wait_of_another_user_while_70_copies_settle", longest, "ms", AtMost(100));
}

/// How long a start takes with 10,000 uploaded files that records hold.
void MeasureStartWithManyFiles() {
    test::LocalBackend backend;
    backend.Stop();
    {
        backend::Store store(backend.Folder());
        const std::string origin = store.Setting("origin");
        create_directories(backend.Folder() / "files");
        store.Atomically([&] {
            for (int file = 0; file < 10'000; ++file) {
                const std::string name = fmt::format("{:032}.jpg", file);
                std::ofstream(backend.Folder() / "files" / name) << "picture";
                nlohmann::json record = backend::NewRecord("someone");
                record.update({{"fileName", "picture.jpg"},
                               {"s3FilePath", "files/" + name},
                               {"path", origin + "/files/" + name},
                               {"contentType", "Image"},
                               {"thumbnailPath", origin + "/files/" + name}});
                store.Put("Content", record);
            }
        });
    }
    std::vector<double> times;
    for (int start = 0; start < 3; ++start) {
        times.push_back(MillisecondsOf([&] { backend.Start(); }));
        backend.Stop();
    }
    const auto files = std::distance(std::filesystem::directory_iterator(backend.Folder() / "files"), {});
    if (files != 10'000) throw std::runtime_error(fmt::format("A start removed {} files", 10'000 - files));
    Report("backend.start_with_10000_files", Median(times), "ms", AtMost(1000));
}

/// A wrong password for an address with an account, and for one without, which should take as long.
void MeasureWrongPasswords() {
    const test::LocalBackend backend;
    backend.Register("known@example.com");
    const std::string provider =
        backend.Send("GET", "https://" + backend.Setting("authDomain") + "/.well-known/openid-configuration").Body;
    const std::string url = nlohmann::json::parse(provider)["authorization_endpoint"].get<std::string>() + "?" +
                            test::UrlEncode({{"response_type", "code"},
                                             {"client_id", backend.Setting("authClientId")},
                                             {"scope", "openid"},
                                             {"redirect_uri", backend.Setting("authRedirectUrl")},
                                             {"code_challenge", "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"},
                                             {"code_challenge_method", "S256"}});
    for (const char* email : {"known@example.com", "unknown@example.com"}) {
        ReportTime(fmt::format("backend.wrong_password_{}_address", *email == 'k' ? "known" : "unknown"), 9,
                   [&] { backend.SubmitSignInPage(url, "sign-in", email, "wrong password"); });
    }
}

/// The median time of a few requests for that URL, each beside a new attack which is called off once the request has
/// waited 10 s. A request that fails is sent again, for up to 30 s.
void MeasureBeside(const test::LocalBackend& backend, const std::string& name, const std::string& url,
                   const std::function<test::Attack()>& attack) {
    using namespace std::chrono_literals;
    std::vector<double> times;
    for (int run = 0; run < 3; ++run) {
        std::optional<test::Attack> under(attack());
        std::this_thread::sleep_for(2s);
        const auto start = std::chrono::steady_clock::now();
        auto answered = std::async(std::launch::async, [&] {
            while (backend.Send("GET", url, {{"Connection", "close"}}).Status != 200 &&
                   std::chrono::steady_clock::now() - start < 30s) {
            }
        });
        if (answered.wait_for(10s) == std::future_status::timeout) under.reset();
        answered.get();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    Report(name, Median(times), "ms", AtMost(1000));
}

void MeasureAttacks(test::LocalBackend& backend) {
    const std::string page = backend.Setting("websiteUrl") + "help";
    const std::string push = "https://" + backend.Setting("authDomain") + "/push";
    MeasureBeside(backend, "backend.request_beside_40_slow_closing_clients", page,
                  [&] { return test::SlowClosers(backend, 40); });
    const std::string file = Uploads(backend).File("Content", LargeVideo(24 << 20), "video/mp4")["path"];
    const std::string path = file.substr(file.find("/files/"));
    MeasureBeside(backend, "backend.request_beside_40_slow_readers", push,
                  [&] { return test::SlowReaders(backend, path, 40); });
    // As on a system whose limit is the common default, so that the flood fills the connections.
    backend.LimitDescriptors(1024);
    backend.Restart();
    MeasureBeside(backend, "backend.request_during_a_reconnecting_flood", push,
                  [&] { return test::ReconnectingFlood(backend, 1500); });
    backend.LimitDescriptors(0);
    backend.Restart();
}

/// What 8,000 connections that each sent 134 KB of a request take, and what stays once they have gone.
void MeasureUnfinished(const test::LocalBackend& backend) {
    using namespace std::chrono_literals;
    test::RaiseDescriptorLimit();
    const std::string start =
        "POST /authorize HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 200000\r\n\r\n" +
        std::string(134 << 10, 'a');
    const double before = backend.Megabytes("VmRSS");
    std::vector<int> clients;
    for (int client = 0; client < 8000; ++client) clients.push_back(test::ConnectFrom(test::PagesPort(backend), start));
    std::this_thread::sleep_for(1s);
    Report("backend.resident_growth_with_8000_unfinished_requests", backend.Megabytes("VmRSS") - before, "MB");
    for (const int client : clients) close(client);
    // A moment without connections, then a request.
    std::this_thread::sleep_for(3s);
    backend.Send("GET", backend.Setting("websiteUrl") + "help");
    Report("backend.resident_growth_after_8000_unfinished_requests", backend.Megabytes("VmRSS") - before, "MB",
           AtMost(100));
}

}  // namespace

int main() {
    test::LocalBackend backend;
    MeasureUploads(backend);
    MeasureSignIns(backend);
    MeasureIdleClients(backend, "backend.request_with_3000_idle_connections");
    // As on a system whose limit is the common default.
    backend.LimitDescriptors(1024);
    backend.Restart();
    MeasureIdleClients(backend, "backend.request_with_3000_idle_connections_1024_descriptors");
    MeasureRepublishing();
    MeasureStartWithManyFiles();
    MeasureWrongPasswords();

    test::LocalBackend attacked;
    MeasureAttacks(attacked);
    MeasureUnfinished(attacked);
}
