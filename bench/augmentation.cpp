// What scanning costs at 720 x 1280, in real time, with the simulated desk and the local backend on the same machine.

#include "ar/runtime/area_behaviour.h"
#include "ar/session/kestu_trackable_handler.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/media/video_player.h"
#include "engine/scene/world.h"
#include "platform/augmentation/tracking_engine.h"
#include "platform/camera/device_camera.h"
#include "real_time.h"
#include "support/temporary_folder.h"
#include "uploads.h"

using namespace kestu;
using Json = nlohmann::json;

namespace {

const auto kPrint = app::InstallFolder() / "content" / "print.jpg";

/// The application with an empty cache, scanning a part of the desk where the print is not.
class Session {
public:
    explicit Session(const test::LocalBackend& backend)
        : _application({.Window = {.Size = {360, 640}, .Density = 2, .Offscreen = true},
                        .ConfigFile = backend.ConfigurationFile(),
                        .UserFolder = _folder.Path(),
                        .Camera = kPrint}) {
        _camera.SetViewpoint({.X = 6});
        RunFrames(_application, [] { return platform::TrackingEngine::Instance().IsRunning(); });
    }

    /// Pans over the wood for that many frames, turns to the print, and returns the ms until its scene has been drawn.
    double Scan(int after) {
        RunFrames(_application, [&] {
            _camera.SetViewpoint({.X = 6, .Z = after / 50.});
            return after-- == 0;
        });
        _camera.SetViewpoint(_overview);
        return MillisecondsOf(
            [&] { RunFrames(_application, [] { return !!World::Current().FindFirst<ar::AreaBehaviour>(); }); });
    }

    /// Once the print is followed, looks away until it is lost and `after` frames more, and back to the overview seen
    /// from a little aside. Returns the ms until it is followed again.
    double Return(int after, double aside) {
        const auto isFollowed = [] {
            const auto trackable = World::Current().FindFirst<ar::KestuTrackableHandler>();
            return trackable && trackable->IsTracked();
        };
        RunFrames(_application, isFollowed);
        _camera.SetViewpoint({.X = 6});
        RunFrames(_application, [&] { return !isFollowed() && after-- == 0; });
        tracking::Viewpoint back = _overview;
        back.Orbit(aside, aside / 2);
        _camera.SetViewpoint(back);
        return MillisecondsOf([&] { RunFrames(_application, isFollowed); });
    }

    /// While the user sways from side to side.
    void ReportFrames(const std::string& name, Target p95 = {}) {
        RunFrames(_application, 120);
        const auto times = RunFrames(_application, [&, frame = 0]() mutable {
            tracking::Viewpoint view = _overview;
            view.Orbit(25 * std::sin(frame / 50.), 20 * std::sin(frame / 80.));
            _camera.SetViewpoint(view);
            return ++frame > 600;
        });
        Report(name + "_frame", Median(times), "ms");
        Report(name + "_frame_p95", Percentile(times, 0.95), "ms", p95);
    }

private:
    test::TemporaryFolder _folder;
    app::Application _application;
    platform::DeviceCamera& _camera = platform::DeviceCamera::Current();
    tracking::Viewpoint _overview = _camera.Viewpoint();
};

/// As full as the composer allows, with the largest video that it uploads.
Json FullArea(Uploads& uploads, const std::string& video, float y) {
    Json widgets = Json::array();
    const auto add = [&](const char* type, Vector2 position, Vector2 size) -> Json& {
        return widgets.emplace_back(
            Json{{"widgetType", type}, {"position", {position.x, position.y, 0}}, {"size", {size.x, size.y, 0}}});
    };
    add("Video", {0, 65}, {300, 169})["video"] = {{"url", video}, {"autoPlay", true}, {"loop", true}};
    for (int i = 0; i < 10; ++i) {
        const Vector2 place(-120 + 60 * (i % 5), -52 - 64 * (i / 5));
        add("Image", place, {64, 64})["image"] = {{"url", uploads.Picture()}};
        add("Text", place, {60, 60})["text"] = {
            {"content", fmt::format("A few words on picture {}", i)}, {"fontSize", 12}, {"textColor", {1, 1, 1, 1}}};
    }
    return {{"position", {0, y, 0}}, {"size", {300, 300, 0}}, {"frames", Json::array({{{"widgets", widgets}}})}};
}

void MeasureDemo() {
    const test::LocalBackend backend(test::Demo::With);
    std::vector<double> times;
    // Each at another moment of the query that is under way.
    for (int run = 0; run < 9; ++run) times.push_back(Session(backend).Scan(60 + 3 * run));
    Report("ar.print_to_demo_cold", Median(times), "ms", AtMost(350));

    Session session(backend);
    session.Scan(0);
    times.clear();
    // Each at another moment of the search that is under way, and from another side.
    for (int run = 0; run < 9; ++run) times.push_back(session.Return(20 + 7 * run, 5. * (run - 4)));
    Report("ar.print_back_to_followed", Median(times), "ms", AtMost(150));
    session.ReportFrames("ar.demo");
}

void MeasureFullestScene() {
    const test::TemporaryFolder folder;
    const std::string file = folder / "clip.mp4";
    if (std::system(
            ("ffmpeg -v error -f lavfi -i testsrc2=1280x720:30:10 -f lavfi -i sine=d=10 -preset veryfast -b:v 2500k " +
             file)
                .c_str()) != 0)
        throw std::runtime_error("ffmpeg has failed.");

    const test::LocalBackend backend;
    Uploads uploads(backend);
    const Json trigger = uploads.File("Trigger", ReadWholeFile(kPrint).value(), "image/jpeg");
    Json areas;
    for (const float y : {152.f, -152.f})
        areas.push_back(
            FullArea(uploads, uploads.File("Content", ReadWholeFile(file).value(), "video/mp4")["path"], y));
    uploads.Post("Scene", Json{{"triggerId", trigger["id"]}, {"published", true}, {"data", {{"areas", areas}}}}.dump());

    Session session(backend);
    Report("ar.print_to_fullest_cold", session.Scan(60), "ms");
    session.ReportFrames("ar.fullest", AtMost(16.7));
    if (std::ranges::count_if(World::Current().FindAll<VideoPlayer>(),
                              [](const auto& each) { return each->IsPlaying(); }) != 2)
        throw std::runtime_error("The videos have not been playing.");
}

}  // namespace

int main() {
    const LogRedirect quiet([](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) fmt::print(stderr, "{}\n", line);
    });
    MeasureDemo();
    MeasureFullestScene();
}
