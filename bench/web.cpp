// What the network and the cache cost in frames, at 720 x 1280 against the local backend.

#include <malloc.h>

#include "account/api/authentication_manager.h"
#include "account/api/user_profile.h"
#include "account/authentication/token_store.h"
#include "content/api/resources_json.h"
#include "engine/base/log.h"
#include "engine/canvas/raw_image.h"
#include "engine/scene/world.h"
#include "engine/tasks/wait.h"
#include "real_time.h"
#include "support/memory_files.h"
#include "support/temporary_folder.h"
#include "uploads.h"
#include "web/downloads/download_manager.h"
#include "web/rest/rest_client.h"

using namespace kestu;

namespace {

/// From the frame that makes a call to the one that gets its answer.
Task<double> FramesOfACall(web::RestClient& client) {
    // Resumes at the start of a frame's work, so that the number read next is that of the frame
    // that makes the call.
    co_await NextFrame();
    const std::int64_t start = Clock::Current().Frame();
    if (!co_await client.Get<content::Scene>("Response/demo", false)) throw std::runtime_error("The demo is missing.");
    co_return static_cast<double>(Clock::Current().Frame() - start);
}

void MeasureCalls(app::Application& application) {
    web::RestClient client;
    std::vector<double> frames;
    // The calls run one after another, each finished before the next begins. With 101 of them, the
    // median is the 51st in order.
    for (int run = 0; run < 101; ++run) {
        const auto call = FramesOfACall(client);
        RunFrames(application, [&] { return call.IsDone(); });
        frames.push_back(call.Result());
    }
    Report("web.rest_call", Median(frames), "frames", AtMost(1));
    Report("web.rest_call_p95", Percentile(frames, 0.95), "frames");
}

void MeasureImages(app::Application& application, Uploads uploads) {
    test::MemoryFiles files;
    SceneObject& grid = files.Build("GridLayout: {padding: 4, spacing: 4, cellSize: 84}",
                                    World::Current().Find("DefaultWindows").Get());
    std::vector<std::pair<std::string, Ref<RawImage>>> tiles;
    // All pictures are drawn, encoded and uploaded here, before anything is timed.
    while (tiles.size() < 20)
        tiles.emplace_back(uploads.Picture(), files.Build("RawImage:", &grid).GetComponent<RawImage>());

    std::vector<double> longest, total;
    // Eight runs, of which the last seven reach the figures.
    for (int run = 0; run < 8; ++run) {
        for (const auto& [url, tile] : tiles) {
            // Without this, the textures of the run before would make isLoaded true at once.
            tile->SetTexture(nullptr);
            // The callback keeps its own copy of the tile's reference. If it is handed no texture,
            // the tile stays empty and goes on counting as not loaded.
            web::DownloadManager::Instance()->LoadTexture(
                url, {tile.Get(), [tile](const auto& texture, const std::string&) { tile->SetTexture(texture); }});
        }
        const auto isLoaded = [&] {
            return std::ranges::all_of(tiles, [](const auto& tile) { return !!tile.second->GetTexture(); });
        };
        // One pass gives both figures: the time until the last tile has its texture, and the
        // longest single frame on the way. The requests above are made before the clock starts.
        total.push_back(MillisecondsOf([&] { longest.push_back(std::ranges::max(RunFrames(application, isLoaded))); }));
    }
    // The first run has filled the cache.
    Report("web.20_cached_images", Median({total.begin() + 1, total.end()}), "ms");
    Report("web.20_cached_images_longest_frame", Median({longest.begin() + 1, longest.end()}), "ms", AtMost(16));
}

/// Large blocks are mapped apart from the heap.
double HeapBytes() {
    // uordblks is what is in use in the ordinary heap, hblkhd what is in mapped blocks. A body of
    // 64 MiB would normally be found in the second, so both are needed.
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

/// The most the heap holds beyond its start while a signed-in user uploads 64 MiB, which the API refuses.
void MeasureUpload(app::Application& application) {
    constexpr std::size_t kSize = 64 << 20;
    // Saved before the login is requested. The expiry an hour ahead keeps them valid for all five
    // runs.
    account::SaveCredentials({"token", "", "", Clock::Current().Now() + std::chrono::hours(1)});
    const auto signIn = account::AuthenticationManager::Instance()->RequestOfflineLogin();
    RunFrames(application, [&] { return signIn.IsDone(); });

    std::vector<double> peaks;
    for (int run = 0; run < 5; ++run) {
        // Taken before the form is built, so that the file's own 64 MiB count. One copy held gives
        // a peak of about 64, and each further copy at the same moment adds another 64.
        const double start = HeapBytes();
        double peak = start;
        web::RestClient client;
        WebForm form(1);
        form.front() = {.Name = "file", .Data = std::string(kSize, 'p'), .FileName = "a.jpg"};
        // The form is moved, since a copy made here would be measured along with those of the
        // client.
        const auto upload = client.Post<account::UserProfile>("Probe", std::move(form));
        // The heap is read whenever the condition is checked, so the peak is the highest of these
        // samples.
        RunFrames(application, [&] {
            peak = std::max(peak, HeapBytes());
            // Only the end of the upload matters. Its result is not asked for, as the API refuses
            // it.
            return upload.IsDone();
        });
        peaks.push_back((peak - start) / (1 << 20));
    }
    Report("web.upload_64mib_heap_peak", Median(peaks), "MiB");
}

}  // namespace

int main() {
    // Comes first, so that it also silences what is logged while the others are built and torn
    // down.
    const LogRedirect quiet([](LogLevel, const std::string&) {});
    const test::LocalBackend backend(test::Demo::With);
    const test::TemporaryFolder folder;
    // Declared after the backend and the folder, whose files it uses, so that it is gone before
    // they are.
    app::Application application({.Window = {.Size = {360, 640}, .Density = 2, .Offscreen = true},
                                  .ConfigFile = backend.ConfigurationFile(),
                                  .UserFolder = folder.Path(),
                                  .FirstScene = "/screens/frame"});
    // Lets the first scene get going before anything is timed.
    RunFrames(application, 10);
    MeasureCalls(application);
    MeasureImages(application, Uploads(backend));
    // Last, because it stores credentials and signs in, and the two measurements above run without
    // that.
    MeasureUpload(application);
}
