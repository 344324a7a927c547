// What the frames of the application cost while the media library compresses a 10 s 1080p clip, and while it reads a
// photo of 100 megapixels. They are drawn at 360 x 640 and paced as on a display.

#include <cstdlib>

#include <unistd.h>

#include "app/application.h"
#include "core/managers/app_manager.h"
#include "engine/scene/world.h"
#include "platform/media_files.h"
#include "real_time.h"
#include "screens/media/media_library_window.h"

using namespace kestu;

int main() {
    // The process id keeps runs at the same time out of each other's folders.
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("kestu-bench-{}", getpid());
    create_directory(folder);
    // The bare names clip.mp4 and photo.jpg below, and the ffmpeg command, all rely on this
    // working folder.
    current_path(folder);
    if (std::system("ffmpeg -v error -f lavfi -i testsrc2=1920x1080:30:10,noise=alls=8:allf=t -f lavfi -i sine=d=10 "
                    "-preset veryfast -b:v 16M clip.mp4") != 0) {
        return EXIT_FAILURE;
    }
    // 11,600 × 8,700 is 100.9 million pixels.
    SaveImage(Bitmap(11'600, 8'700, {40, 90, 200, 255}), "photo.jpg");

    std::atomic<bool> compressed = false, failed = false;
    // The end of a compression is known from these log texts alone. If their wording changes,
    // RunFrames waits out its two minutes and throws. Declared before the application, the
    // redirect is destroyed after it and still catches what is logged on the way down.
    const LogRedirect log([&](LogLevel /*level*/, const std::string& line) {
        if (line.starts_with("Video compression task") && line.ends_with("completed!")) compressed = true;
        if (line.starts_with("Video compression task") && line.find("failed") != std::string::npos) failed = true;
    });
    app::Application application({.Window = {.Size = {360, 640}, .Offscreen = true}, .UserFolder = folder});
    // 120 frames at 60 a second take about two seconds.
    const auto settle = [&] { RunFrames(application, 120); };
    settle();
    // Answers at once with the clip, where a user would have to pick one. The cast throws if the
    // gallery is of another type.
    dynamic_cast<platform::DesktopGallery&>(platform::Gallery::Current()).Substitute = [](const auto& answer) {
        answer("clip.mp4");
        return platform::Permission::Granted;
    };

    // There is no backend, so each upload fails; that comes after what is measured.
    std::vector<double> medians, longest;
    for (int run = 0; run < 5 && !failed; ++run) {
        core::AppManager::SetView(core::ViewRequest::Close(ui::kConfirmationDialogId));
        core::AppManager::SetView(core::ViewRequest::Open(
            "MediaLibraryWindow",
            std::make_shared<screens::MediaLibraryWindowProperties>(content::ContentType::Video, nullptr, nullptr)));
        World::Current().Find("UploadTab")->GetComponent<ui::TabButton>()->SelectTab();
        settle();
        // Has to come before the selection. Left true from the last run, it would end RunFrames
        // before its first frame, and Median throws when it has no values.
        compressed = false;
        World::Current().FindFirst<screens::MediaCreationController>()->SelectMediaFromDevice();
        const auto times = RunFrames(application, [&] { return compressed || failed; });
        medians.push_back(Median(times));
        longest.push_back(std::ranges::max(times));
        settle();
    }
    if (failed) return EXIT_FAILURE;
    Report("compression.frame", Median(medians), "ms");
    Report("compression.longest_frame", Median(longest), "ms", AtMost(33));
    // Median sorts a copy, so the first entry is still that of the first run. It must be read
    // before the list is cleared for the photo.
    Report("compression.longest_frame_of_first_run", longest.front(), "ms", AtMost(33));

    longest.clear();
    // The load is noticed between paced frames, so its time comes in steps of about 16.7 ms.
    ReportTime("photo.load_100_megapixels", 5, [&] {
        const auto loading = platform::LoadImageAtPath("photo.jpg", 1280);
        longest.push_back(std::ranges::max(RunFrames(application, [&] { return loading.IsDone(); })));
    });
    Report("photo.longest_frame", Median(longest), "ms");
    remove_all(folder);
}
