// How soon the program has its first frame, what it holds with the demo playing, and whether use makes it grow.

#include <thread>

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>

#include "ar/api/ar_window_properties.h"
#include "composer/api/edit_scene_window_properties.h"
#include "composer/model/scene_composer_controller.h"
#include "content/services/services.h"
#include "core/managers/app_manager.h"
#include "core/managers/service_manager.h"
#include "engine/base/files.h"
#include "engine/canvas/renderer.h"
#include "engine/graphics/gpu.h"
#include "engine/image/codec.h"
#include "engine/media/video_player.h"
#include "engine/tasks/background.h"
#include "figures.h"
#include "platform/camera/device_camera.h"
#include "support/sign_in.h"

using namespace kestu;

namespace {

/// A number from the kernel's account of this process.
double Status(const std::string& key) {
    // The kernel writes this file afresh for each read, so every call gets the current numbers.
    const std::string status = ReadWholeFile("/proc/self/status").value();
    // For "VmRSS:  204800 kB" the text is cut just after the colon; stod skips the blanks and
    // stops at the unit, which gives 204800. Searching with the colon keeps a key from matching a
    // longer name that begins with it.
    return std::stod(status.substr(status.find(key + ':') + key.size() + 1));
}

// The kernel counts in kB, so 204800 becomes 200.
double ResidentMegabytes() {
    return Status("VmRSS") / 1024;
}

// Reading a pixel back waits for the queued drawing, so that work does not pile up from frame to
// frame.
void Draw() {
    Renderer::Current().DrawFrame();
    Gpu::Current().ReadPixels({1, 1});
}

/// In a process of its own, which has the same libraries to load as the program.
[[noreturn]] void DrawFirstFrame(const char* configuration, const char* folder) {
    const LogRedirect quiet([](LogLevel, const std::string&) {});
    app::Application application({.Window = {.Offscreen = true}, .ConfigFile = configuration, .UserFolder = folder});
    application.Step(0, Drawing::On);
    Gpu::Current().ReadPixels({1, 1});
    // Ends the process without running destructors, so the time that the parent takes holds no
    // shutdown of the application.
    std::_Exit(EXIT_SUCCESS);
}

// Starts this same program again with two arguments, which main takes as the order to draw one
// frame and exit. The time runs from the spawn to the end of the child. All nine children share
// one user folder, so later ones may find what the first has left there.
void MeasureStart(const test::LocalBackend& backend) {
    const test::TemporaryFolder device;
    std::string program = "/proc/self/exe", configuration = backend.ConfigurationFile(), folder = device.Path();
    // The list must end in a null pointer. The program's name and the two paths make the argc of 3
    // that main looks for.
    const std::array<char*, 4> arguments{program.data(), configuration.data(), folder.data(), nullptr};
    ReportTime(
        "start.first_frame", 9,
        [&] {
            pid_t child = 0;
            int status = 0;
            // The conditions run from left to right: the child is waited for once it has been
            // spawned, and a status other than 0 covers both a failing exit code and a death by
            // signal.
            if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0 ||
                waitpid(child, &status, 0) != child || status != 0) {
                throw std::runtime_error("The program did not start.");
            }
        },
        AtMost(500));
}

// Draws after each step, as the drawing stands in the loop's own increment.
void Play(test::Driver& app, int frames) {
    for (; frames > 0; --frames, Draw()) app.Step();
}

// Opens no window itself: it waits for the demo that the application shows from its start, and so
// has to run before MeasureGrowth moves on to other windows.
void MeasureDemo(test::Driver& app) {
    app.WaitUntil([&] { return app.Sees("Watch the flight"); }, 60);
    Play(app, 120);
    app.Tap("Watch the flight button");
    app.WaitUntil([&] { return app.Get<VideoPlayer>("Film").IsPlaying(); });
    double most = 0;
    // Memory is read after each batch of 60 frames, ten times in all, and the highest reading is
    // kept, so a peak that has passed by the end still counts.
    for (int second = 0; second < 10; ++second, most = std::max(most, ResidentMegabytes())) Play(app, 60);
    Report("memory.with_the_demo_playing", most, "MB", AtMost(400));
}

// The trigger is added first because the scene is built from the one the service returns. The
// caller likewise gets the scene that the service hands back, not the local one. MeasureGrowth
// signs in before it calls this.
std::shared_ptr<content::Scene> OwnCopyOfTheDemo(test::Driver& app, const test::LocalBackend& backend) {
    using core::ServiceManager;
    const auto print = std::make_shared<Texture>(LoadImage(backend.Setting("demoPrint")));
    const auto trigger = app.Await(ServiceManager::GetService<content::ITriggerService>()->Add(print));
    const auto scene = std::make_shared<content::Scene>("Copy", *trigger);
    scene->Data = app.Await(ServiceManager::GetService<content::IResponseService>()->GetResponse("demo"))->Data;
    return app.Await(ServiceManager::GetService<content::ISceneService>()->Add(scene));
}

void MeasureGrowth(test::Driver& app, const test::LocalBackend& backend) {
    using core::AppManager, core::ViewRequest;
    platform::DeviceCamera::Current().LayOnDesk({});
    test::SignIn(app, backend);
    const auto scene = OwnCopyOfTheDemo(app, backend);
    const auto& composer = app.Get<composer::SceneComposerController>("Composer");

    // One round goes from the playing demo to the editor and ends at the menu, so that memory is
    // compared with the same window open each time.
    const auto round = [&] {
        AppManager::SetView(ViewRequest::Open(ar::kARWindowId, std::make_shared<ar::ARWindowProperties>("demo")));
        app.WaitUntil([&] { return app.Sees("Watch the flight"); }, 600);
        Play(app, 2);
        app.Tap("Watch the flight button");
        app.WaitUntil([&] { return app.Get<VideoPlayer>("Film").IsPlaying(); });
        Play(app, 2);

        AppManager::SetView(ViewRequest::Open(composer::kEditSceneWindowId,
                                              std::make_shared<composer::EditSceneWindowProperties>(scene)));
        // The check for widgets matters: before loading has begun, nothing may be processing or
        // pending either, and the wait would end too early.
        app.WaitUntil([&] {
            return !composer.GetAllComposerWidgets().empty() && !composer.IsProcessing() && !PendingWork::Any();
        });
        app.Wait(0.5f);
        Play(app, 2);
        AppManager::SetView(ViewRequest::Open("MenuWindow"));
        app.Wait(0.5f);
    };
    const auto afterRounds = [&](int count) {
        for (int i = 0; i < count; ++i) round();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // For threads that are winding down.
        Play(app, 2);
        // Gives free heap pages back to the system first, so that the resident size does not count
        // them as growth.
        malloc_trim(0);
        // Adds the bytes in use within the heap to those in blocks mapped on their own, as large
        // ones are.
        const auto heap = mallinfo2();
        return std::tuple(ResidentMegabytes(), static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20),
                          Status("Threads"));
    };

    // The first rounds fill the caches of fonts, shaders and connections.
    const auto [memory, heap, threads] = afterRounds(20);
    // Counts again after 220 rounds in all, so the differences cover the last 200. The 5 MB
    // allowed come to about 26 kB a round.
    const auto [laterMemory, laterHeap, laterThreads] = afterRounds(200);
    Report("memory.growth_over_200_rounds", laterMemory - memory, "MB", AtMost(5));
    // What is allocated and not freed, without the free pages that the allocator keeps.
    Report("memory.heap_growth_over_200_rounds", laterHeap - heap, "MB");
    Report("memory.more_threads_after_200_rounds", laterThreads - threads, "threads");
}

}  // namespace

int main(int argc, char** argv) {
    // Must stay ahead of everything else. A child that went on from here would set up a backend
    // and spawn children of its own.
    if (argc == 3) DrawFirstFrame(argv[1], argv[2]);

    const test::LocalBackend backend(test::Demo::With);
    // Runs before this process has an application of its own, which would otherwise compete with
    // the children being timed.
    MeasureStart(backend);
    test::Driver app({.Density = 2, .ConfigFile = backend.ConfigurationFile()});
    // In place of the driver's, which keeps every line.
    const LogRedirect quiet([](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) fmt::print(stderr, "{}\n", line);
    });
    MeasureDemo(app);
    MeasureGrowth(app, backend);
}
