/*
 * Kills a process in the middle of its work and checks, from what it left on disk, that nothing it
 * had acknowledged is lost. One test forks a writer of tokens, one spawns the installed program on
 * a download that stalls, and one kills the backend under a client thread. SIGKILL lets the victim
 * clean nothing up, so the next start on the same folder has to cope with the remains. Where a
 * test goes in rounds, a pause that grows with the round moves the kill to another moment.
 */
#include <csignal>

#include <spawn.h>
#include <sys/wait.h>

#include "backend/backend_test.h"
#include "engine/base/file_draft.h"
#include "engine/base/files.h"
#include "platform/desktop/descriptor.h"
#include "support/driver.h"
#include "support/stub_server.h"
#include "web/downloads/download_manager.h"

namespace kestu::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Waits for the end as well, so that the victim's files no longer change when the caller looks at
// them, and no zombie is left.
void Kill(pid_t process) {
    kill(process, SIGKILL);
    waitpid(process, nullptr, 0);
}

/// For what another process does, in real time.
bool Eventually(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + 200s;
    for (; !condition(); std::this_thread::sleep_for(2ms)) {
        if (std::chrono::steady_clock::now() > end) return false;
    }
    return true;
}

TEST(Killing, ATokenWriteLeavesTheLastAcknowledgedTokensOrTheNextOnes) {
    const TemporaryFolder folder;
    for (int round = 1; round <= 8; ++round) {
        std::array<int, 2> ends{};
        ASSERT_EQ(pipe(ends.data()), 0);
        const platform::Descriptor acknowledgements(ends[0]);
        const pid_t writer = fork();
        if (writer == 0) {
            platform::Storage storage(folder.Path(), platform::KeyKeeper::File);
            // Both tokens get the same number, so a half-made write would show as two that differ.
            // The number is sent only after Set has succeeded.
            for (int n = 1; storage.Protected().Set({{"access", std::to_string(n)}, {"refresh", std::to_string(n)}});
                 ++n)
                std::ignore = write(ends[1], &n, sizeof n);
            // Leaves without running the exit handlers and destructors that the fork copied from
            // the test.
            _exit(1);
        }
        // While the parent held this end open too, the read below would never report the end of
        // the pipe.
        close(ends[1]);
        int last = 0;
        // Reading goes on after the kill, to drain what is still in the pipe; last ends as the
        // final acknowledged number. In round 3 the kill comes 111 µs after the third
        // acknowledgement is read.
        while (read(acknowledgements.Get(), &last, sizeof last) > 0) {
            if (last != round) continue;
            std::this_thread::sleep_for(round * 37us);
            Kill(writer);
        }

        platform::Storage storage(folder.Path(), platform::KeyKeeper::File);
        const auto access = storage.Protected().Get("access");
        ASSERT_GE(last, round);
        // The writer may die between storing a pair and acknowledging it: after a last of 5, both
        // 5 and 6 are right.
        EXPECT_THAT(access, testing::AnyOf(std::to_string(last), std::to_string(last + 1)));
        EXPECT_EQ(storage.Protected().Get("refresh"), access);
    }
}

TEST(Killing, ADownloadLeavesNothingBehindAndIsFetchedWholeNextTime) {
    StubServer server;
    const TemporaryFolder device;
    const std::string film(200'000, 'f'), url = server.Url("/film.mp4");
    WriteWholeFile(server.ConfigurationFile(),
                   *ReadWholeFile(server.ConfigurationFile()) + "linksUrl: " + server.Url("/links"));
    server.Answer("/links/it", R"({"metadata": {"trigger_id": "it"}})");
    server.Answer("/api/Response/it", R"({"data": {"areas": [{"frames": [{"widgets": [
                                          {"widgetType": "Video", "video": {"url": ")" +
                                          url + R"("}}]}]}]}})");
    // Promises 200,000 bytes and sends half, so the download is still open when the program is
    // killed.
    server.Stall("/film.mp4", "HTTP/1.1 200 OK\r\nContent-Length: 200000\r\n\r\n" + film.substr(100'000));

    std::vector<std::string> words{app::InstallFolder() / "bin" / "kestu",
                                   "--data-dir",
                                   device.Path(),
                                   "--config",
                                   server.ConfigurationFile(),
                                   "--size",
                                   "100x100",
                                   server.Url("/links/it")};
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    std::string video = "SDL_VIDEODRIVER=offscreen", audio = "SDL_AUDIODRIVER=dummy";
    // The third element stays null and ends the list, as posix_spawn requires.
    const std::array<char*, 3> environment{video.data(), audio.data()};
    pid_t program = 0;
    ASSERT_EQ(posix_spawn(&program, arguments[0], nullptr, nullptr, arguments.data(), environment.data()), 0);
    EXPECT_TRUE(Eventually([&] {
        std::error_code gone;
        // Looks through the program's open descriptors, which finds the half-written file even if
        // it has no name in any folder. A descriptor without a size yields an error code, not an
        // exception.
        return std::ranges::any_of(fs::directory_iterator(fmt::format("/proc/{}/fd", program), gone),
                                   [&](const auto& open) { return fs::file_size(open, gone) == 100'000; });
    }));
    Kill(program);
    EXPECT_TRUE(fs::is_empty(device.Path() / "cache" / "files"));

    server.Answer("/film.mp4", film);
    // Runs on the folder of the killed program, so a remnant taken for the film would show.
    Driver app({.ConfigFile = server.ConfigurationFile(), .UserFolder = device.Path()});
    std::string path;
    web::DownloadManager::Instance()->GetFile(url,
                                              {nullptr, [&](const std::string& file, const auto&) { path = file; }});
    app.WaitUntil([&] { return !path.empty(); });
    EXPECT_TRUE(ReadWholeFile(path) == film);
}

using KillingTheBackend = BackendTest;

TEST_F(KillingTheBackend, LosesNoSaveOrUploadThatItAcknowledged) {
    const std::string picture = Picture(1, 64), trigger = Ok(Upload("Trigger", picture))["id"];
    const std::string scene = "Scene/" + Create("Scene", {{"triggerId", trigger}});
    std::atomic<int> saves = 0;
    std::size_t uploads = 0;
    for (int round = 0; round < 4; ++round) {
        const int before = saves;
        std::jthread user([&] {
            while (Upload("Content", picture).Status == 200) {
                ++uploads;
                const Json body{{"triggerId", trigger}, {"sceneName", std::to_string(saves + 1)}};
                if (Call("PUT", scene, body.dump()).Status != 200) return;
                // Counted only after the reply, so saves never runs ahead of what was
                // acknowledged.
                ++saves;
            }
        });
        EXPECT_TRUE(Eventually([&] { return saves > before + 1; }));
        std::this_thread::sleep_for(round * 3ms);
        Backend.Kill();
        // uploads is a plain integer; it may be read below because the thread has ended.
        user.join();
        Backend.Start();

        // A save may be stored although its reply was lost, so the backend may be ahead of the
        // count, but not behind it.
        EXPECT_GE(std::stoi(Get(scene)["sceneName"].get<std::string>()), saves);
        const Json items = Get("Content")["results"];
        EXPECT_GE(items.size(), uploads);
        for (const Json& item : items) EXPECT_TRUE(Backend.Send("GET", item["path"]).Body == picture);
    }
}

}  // namespace

}  // namespace kestu::test
