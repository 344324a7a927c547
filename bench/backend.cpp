// What the local backend holds on to after large uploads and many sign-ins at once, and how soon it answers while
// thousands of clients keep connections idle.

#include <fstream>
#include <thread>

#include <arpa/inet.h>
#include <sys/resource.h>

#include "figures.h"
#include "support/local_backend.h"
#include "support/temporary_folder.h"
#include "support/test_video.h"
#include "uploads.h"

using namespace kestu;

namespace {

/// A figure of the backend's process, such as "VmRSS", in megabytes.
double Megabytes(const test::LocalBackend& backend, const std::string& key) {
    std::ifstream status(fmt::format("/proc/{}/status", backend.ProcessId()));
    for (std::string name; status >> name;) {
        double kilobytes = 0;
        if (name == key + ":" && status >> kilobytes) return kilobytes / 1024;
    }
    throw std::runtime_error("The backend has no " + key);
}

/// A real video that a box of padding makes 100 MB long.
std::string LargeVideo() {
    const test::TemporaryFolder folder;
    test::WriteTestVideo(folder / "clip.mp4", {.Seconds = 0.2, .HasSound = false});
    std::ostringstream film;
    film << std::ifstream(folder / "clip.mp4", std::ios::binary).rdbuf();
    constexpr std::uint32_t kPadding = 100 << 20;
    std::string bytes = std::move(film).str();
    for (const int shift : {24, 16, 8, 0}) bytes += static_cast<char>(kPadding >> shift);
    return bytes + "free" + std::string(kPadding - 8, 'x');
}

void MeasureUploads(const test::LocalBackend& backend) {
    Uploads uploads(backend);
    const std::string film = LargeVideo();
    const double before = Megabytes(backend, "VmRSS");
    for (int upload = 0; upload < 2; ++upload) uploads.File("Content", film, "video/mp4");
    Report("backend.resident_growth_after_two_100mb_uploads", Megabytes(backend, "VmRSS") - before, "MB", AtMost(150));
}

void MeasureSignIns(const test::LocalBackend& backend) {
    std::ofstream(fmt::format("/proc/{}/clear_refs", backend.ProcessId())) << "5";
    const double before = Megabytes(backend, "VmRSS");
    {
        std::vector<std::jthread> users;
        for (int user = 0; user < 24; ++user)
            users.emplace_back([&, user] { backend.Register(fmt::format("user{}@example.com", user)); });
    }
    Report("backend.resident_peak_growth_24_sign_ins", Megabytes(backend, "VmHWM") - before, "MB", AtMost(300));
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
}
