// What a frame costs at 720 x 1280 while a widget is dragged on a full page, with its inspector open.

#include <random>

#include "composer/api/edit_scene_window_properties.h"
#include "composer/model/scene_composer_controller.h"
#include "core/managers/app_manager.h"
#include "engine/base/files.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/renderer.h"
#include "engine/graphics/gpu.h"
#include "engine/image/codec.h"
#include "engine/tasks/background.h"
#include "figures.h"
#include "support/forms.h"
#include "support/sign_in.h"
#include "support/stub_server.h"
#include "support/test_video.h"

using namespace kestu;

namespace {

using content::WidgetType;

// Makes about nine and a half side-to-side swings of the pointer, as one swing takes 2π × 10, or
// some 63, frames. The median and the 95th percentile are read at places worked out from this
// number, so it can be changed alone.
constexpr int kFrames = 600;

// The ids and paths pair with FullScene, which names the scene s and its trigger t and asks for
// /clip.mp4 and /picture1.jpg to /picture10.jpg. No picture is registered by its full name, so
// they depend on the shorter /picture entry.
void ServeMedia(test::StubServer& server) {
    Bitmap noise(1024, 1024);
    std::mt19937 random;
    // The generator keeps its default seed, so the noise is the same in every run. Its result type
    // may be wider than 32 bits, and bit_cast needs equal sizes, hence the inner cast.
    for (Pixel& pixel : noise.Pixels()) pixel = std::bit_cast<Pixel>(static_cast<std::uint32_t>(random()));
    server.Answer("/picture", EncodeJpeg(noise));

    const test::TemporaryFolder folder;
    test::WriteTestVideo(folder.Path() / "clip.mp4", {.Size = {1280, 720}, .HasSound = false});
    server.Answer("/clip.mp4", *ReadWholeFile(folder.Path() / "clip.mp4"));
    server.Answer("/api/", "{}");
    server.Answer("/api/Scene/s/content", "[]");
    server.Answer("/api/Trigger/t",
                  fmt::format(R"({{"path": "{}", "vuforiaProcessingStatus": "Success"}})", server.Url("/picture.jpg")));
}

/// As many widgets as a page may have: a video, ten images and ten texts, all in view and overlapping.
std::shared_ptr<content::Scene> FullScene(const test::StubServer& server) {
    auto page = std::make_shared<content::FrameData>();
    for (int i = 0; i < 21; ++i) {
        content::WidgetData& widget = *page->Widgets.emplace_back(std::make_shared<content::WidgetData>());
        widget.WidgetType = i == 0 ? WidgetType::Video : i <= 10 ? WidgetType::Image : WidgetType::Text;
        widget.Size = {100, 75, 0};
        // Five columns from -100 to 100 and three rows from -50 to 50 give 15 places, so widgets
        // 15 to 20 land on those of 0 to 5. The steps of 50 are smaller than a widget, which makes
        // neighbours overlap too.
        widget.Position = {i % 5 * 50 - 100, i % 3 * 50 - 50, 0};
        widget.Rotation.z = static_cast<float>(i * 6);
        if (widget.WidgetType == WidgetType::Video) {
            widget.Video = std::make_shared<content::VideoData>(server.Url("/clip.mp4"));
        } else if (widget.WidgetType == WidgetType::Image) {
            // Ten addresses for the same bytes, so a cache that goes by address cannot serve one
            // image for another.
            widget.Image = std::make_shared<content::ImageData>(server.Url(fmt::format("/picture{}.jpg", i)));
        } else {
            widget.Text = std::make_shared<content::TextData>(
                content::TextData{.Content = "The old town by night", .FontSize = 18, .TextColor = kWhite});
        }
    }
    auto scene = std::make_shared<content::Scene>();
    scene->Id = "s";
    scene->TriggerId = "t";
    scene->Data->Areas.emplace_back(std::make_shared<content::AreaData>(Vector3(300, 300, 0)))->Frames = {page};
    return scene;
}

}  // namespace

int main() {
    test::StubServer server;
    ServeMedia(server);
    test::Driver app({.Density = 2, .ConfigFile = server.ConfigurationFile()});
    test::SignInWithToken(app);
    core::AppManager::SetView(core::ViewRequest::Open(
        composer::kEditSceneWindowId, std::make_shared<composer::EditSceneWindowProperties>(FullScene(server))));
    auto& controller = app.Get<composer::SceneComposerController>("Composer");
    // Loading has to be over before the clock starts, or its work would count as the cost of
    // dragging.
    app.WaitUntil([&] { return !controller.IsProcessing() && !PendingWork::Any(); });
    app.Wait(1);

    // With the fields in view that follow the drag.
    const auto widget = controller.GetAllComposerWidgets().back();
    widget->Select();
    widget->Inspect();
    app.Wait(1);
    app.Tap("Style");
    test::ScrollToAndTap(app, "PositionX");
    const Vector2 start = *LocalToScreen(widget->GetRect(), {});
    // The pointer is never released, so every later move continues this one drag.
    app.Press(start);

    std::vector<double> times;
    float leftmost = 0;
    for (int frame = 1; frame <= kFrames; ++frame) {
        const float angle = static_cast<float>(frame) / 10;
        // A flat figure of eight around the start, 200 to either side and 60 up and down. Each
        // point is worked out from the start and not from the last one, so no error adds up.
        Input::Current().MovePointer(0, start + Vector2(200 * std::sin(angle), 60 * std::sin(2 * angle)));
        const auto before = std::chrono::steady_clock::now();
        app.Step();
        Renderer::Current().DrawFrame();
        Gpu::Current().ReadPixels({1, 1});  // Drawing is queued; this waits until it has really been done.
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
        leftmost = std::min(leftmost, widget->Data()->Position.x);
    }
    // FullScene places no widget further left than -100, so a position beyond -140 proves that the
    // drag moved it. Without this check a missed press would report the cheap frames of an idle
    // page.
    if (leftmost > -140 || !app.Sees("Position X")) throw std::runtime_error("The widget was not dragged as intended.");
    std::ranges::sort(times);
    Report("composer_drag_frame_median", times[kFrames / 2], "ms");
    // With 600 frames this is place 570 of the sorted times, which leaves 29 frames after it.
    Report("composer_drag_frame_p95", times[kFrames * 95 / 100], "ms", AtMost(16.7));
}
