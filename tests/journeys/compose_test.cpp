/*
 * Takes one scene from creation to deletion against a local backend. An Author signs in and builds
 * two pages, the composer's screen is sampled at points of the area, and a guest's app then films
 * the print and must show like colours at the same points. Last, a fresh app deletes the scene,
 * and the backend must stop serving it. The steps only work in that order, and later ones
 * recognise the scene by its greeting text.
 */
#include "ar/runtime/area_behaviour.h"
#include "ar/session/kestu_trackable_handler.h"
#include "composer/model/scene_composer_controller.h"
#include "engine/canvas/canvas.h"
#include "engine/media/video_player.h"
#include "platform/camera/device_camera.h"
#include "support/file_dialog.h"
#include "support/forms.h"
#include "support/pixels.h"
#include "support/sign_in.h"
#include "support/test_video.h"

namespace kestu::test {
namespace {

constexpr const char* kGreeting = "Greetings from the lake";

/// A user who has signed in on a device of their own.
struct Author {
    explicit Author(const LocalBackend& backend) : App({.ConfigFile = backend.ConfigurationFile()}) {
        SignIn(App, backend);
    }

    void WaitFor(std::string_view text) {
        App.WaitUntil([&] { return App.Sees(text); }, 60);
    }

    void Look(std::string_view name) {
        App.Wait(0.6f);
        App.SaveScreenshot(name);
    }

    composer::SceneComposerController& Composer() { return App.Get<composer::SceneComposerController>("Composer"); }
    Vector2 PointOfSelected() { return *LocalToScreen(Composer().GetSelectedWidget()->GetRect(), {}); }

    /// Once whatever slides has come to rest.
    void Tap(std::string_view labelOrName) {
        App.Wait(0.6f);
        App.Tap(labelOrName);
    }

    void Add(std::string_view option) {
        Tap("AddButton");
        Tap(option);
    }

    // Relies on Add leaving the new widget selected. The size noted before the upload tells when
    // the chosen file has arrived: the last wait ends once the widget's size differs from it, so a
    // file that left the size as it was would run into the time limit.
    void AddMedia(std::string_view option, const std::filesystem::path& file) {
        Add(option);
        const auto widget = Composer().GetSelectedWidget();
        const Vector3 size = widget->Data()->Size;
        Tap("UploadTab");
        PickFile(App, "From Device", file);
        App.WaitUntil([&] { return App.Find("SelectPage").IsActive() && World::Current().Find("ContentCell"); }, 60);
        Tap("ContentCell");
        Tap("Choose");
        App.WaitUntil([&] { return widget->Data()->Size != size; }, 60);
    }

    void DragSelected(Vector2 by) {
        App.Wait(0.6f);
        // Both points are worked out before the drag begins, so the end is the old place plus the
        // offset.
        App.Drag(PointOfSelected(), PointOfSelected() + by);
    }

    void AddText(std::string text) {
        Add("Text");
        App.Type(std::move(text));
        App.Back();
    }

    // Declared before App and so destroyed after it: the picked files stay on disk for as long as
    // the app runs.
    TemporaryFolder Files;
    Driver App;
};

/// The quadrants, wider than high.
Bitmap Picture() {
    const Bitmap square = Quadrants(400);
    Bitmap picture(400, 300);
    // Skips 50 rows of 400 pixels and copies the next 300. The square's middle, row 200, lands on
    // row 150, the middle of the picture, so the quadrants stay equal.
    std::ranges::copy(square.Pixels().subspan(400 * 50, 400 * 300), picture.Pixels().begin());
    return picture;
}

void CreateScene(Author& user, const std::filesystem::path& print) {
    user.Tap("JOVButton");
    user.Tap("New Scene");
    PickFile(user.App, "Gallery", print);
    user.App.WaitUntil([&] { return user.App.Get<Selectable>("CreateButton").IsInteractable(); }, 60);
    user.Tap("Create Scene");
    user.WaitFor("Area 1");
    user.Look("compose_empty");
}

void ComposeFirstPage(Author& user) {
    Driver& app = user.App;
    user.AddText(kGreeting);
    user.DragSelected({0, 70});
    user.Tap("EditButton");
    user.Tap("Style");
    Choose(app, "FontFamily", "Lobster Two");
    app.Tap(app.PointOn("FontSize", {0.3f, 0.5f}));
    user.Tap("Bold");
    // SampleTheComposer knows the letters by the colour picked here, so this point and the colour
    // it filters by must change together.
    app.Tap(app.PointOn("Palette", {0.41f, 0.8f}));
    user.Look("compose_style");
    user.Tap("CloseButton");

    user.AddMedia("Image", Saved(Picture(), user.Files / "picture.png"));
    user.DragSelected({-70, -50});
    // The offset shrinks from 50 to about 30, the length of (26, 15), and turns by about 30
    // degrees, so one gesture both scales to three fifths and rotates.
    app.Pinch(user.PointOfSelected(), {50, 0}, {26, 15});

    WriteTestVideo(user.Files / "clip.mp4", {.HasSound = false});
    user.AddMedia("Video", user.Files / "clip.mp4");
    app.Pinch(user.PointOfSelected(), {60, 0}, {30, 0});
    user.DragSelected({40, -50});
    user.Tap("BackwardButton");
}

// Page 2 has to exist before the greeting can name it as its target, so it is made first. The
// first page is left showing, which the samples need.
void AddSecondPageAndItsButton(Author& user) {
    Driver& app = user.App;
    user.Add("Page");
    user.AddText("Page two");
    user.Tap("EditButton");
    user.Tap("Advanced");
    Choose(app, "AddInEffect", "Move From");
    Fill(app, "InEffects/X/Field", "-200");
    user.Tap("CloseButton");

    user.Tap("PageButton");
    app.Wait(0.6f);
    user.Tap("TextWidget");
    user.Tap("EditButton");
    user.Tap("Advanced");
    Choose(app, "ButtonAction", "Open Page");
    Choose(app, "ButtonTarget", "Page 2");
    Choose(app, "AddOutEffect", "Fade To");
    user.Tap("CloseButton");
}

/// A point of the area, and its colour in the composer.
struct Sample {
    // In the area's own units, so it means the same spot in the composer and over the camera
    // picture, wherever the area lies on the screen.
    Vector2 Point;
    Pixel Colour;
};

Pixel ColourAt(const Bitmap& screen, const RectTransform& area, Vector2 point) {
    const Vector2Int pixel = *LocalToScreen(area, point);
    return screen.At(pixel.x, pixel.y);
}

/// By the object that they lie on.
std::map<std::string, std::vector<Sample>> SampleTheComposer(Author& user) {
    const Bitmap screen = user.App.Screenshot();
    const RectTransform& area = user.Composer().SelectedArea()->GetRect();
    const auto sample = [&](std::string_view object, Rect part) {
        constexpr int kSteps = 60;
        const RectTransform& rect = user.App.Find(object).GetRect();
        std::vector<Sample> samples;
        for (int i = 0; i < kSteps * kSteps; ++i) {
            // The middle of each cell of a 60 by 60 grid: i = 61 is column 1, row 1, so its share
            // is 1.5 / 60 = 0.025 both ways. In the video's part the height becomes 0.5 + 0.025 *
            // 0.5 = 0.5125.
            const Vector2 share = part.At((Vector2(i % kSteps, i / kSteps) + 0.5f) / static_cast<float>(kSteps));
            // Goes through the object's own rectangle, so the samples follow an object that is
            // scaled or turned.
            const Vector2 point = area.ToLocal(rect.ToWorld({rect.LocalRect().At(share), 0}));
            samples.push_back({point, ColourAt(screen, area, point)});
        }
        return samples;
    };
    auto ink = sample("TextWidget", {{0, 0}, {1, 1}});
    std::erase_if(ink, [](const Sample& each) { return Difference(each.Colour, {0xDC, 0x26, 0x26, 255}) > 4; });
    // Each name must also be in kLeastAlike, whose at() throws for one that is missing.
    return {{"text", ink},
            {"image", sample("ImageWidget", {{0, 0}, {1, 1}})},
            {"video", sample("VideoWidget", {{0, 0.5f}, {1, 0.5f}})},  // Its lower half changes as it plays.
            {"print", sample("TriggerImage", {{0, 0.8f}, {1, 0.2f}})}};
}

/// The camera sees the scene smaller and at an angle, which blurs edges; the print and the letters have most.
const std::map<std::string, double> kLeastAlike{{"image", 0.95}, {"video", 0.92}, {"text", 0.8}, {"print", 0.75}};

void ScanAsAGuest(const LocalBackend& backend, const std::filesystem::path& print,
                  const std::map<std::string, std::vector<Sample>>& composed) {
    Driver app({.ConfigFile = backend.ConfigurationFile()});
    platform::DeviceCamera::Current().SetSource(print);
    app.WaitUntil([&] { return app.Sees(kGreeting); }, 120);
    app.WaitUntil([&] { return World::Current().FindFirst<VideoPlayer>()->IsPlaying(); }, 60);
    // A slow search may find the print after the scene has shown in mid-air; it then takes a moment to land there.
    app.WaitUntil(
        [] {
            const auto trackable = World::Current().FindFirst<ar::KestuTrackableHandler>();
            return trackable->IsTracked() && !trackable->IsAttachedToCamera();
        },
        60);
    app.Wait(1);

    app.SaveScreenshot("compose_scanned");
    const Bitmap screen = app.Screenshot();
    const RectTransform& area = World::Current().FindFirst<ar::AreaBehaviour>()->GetRect();
    for (const auto& [name, samples] : composed) {
        const auto alike = std::ranges::count_if(samples, [&](const Sample& each) {
            return Difference(ColourAt(screen, area, each.Point), each.Colour) < 40;
        });
        // With too few samples the share would prove little. This check does not stop the test,
        // but with none at all 0 / 0 is not a number and fails the next check as well.
        EXPECT_GT(samples.size(), 100) << name;
        EXPECT_GT(static_cast<double>(alike) / static_cast<double>(samples.size()), kLeastAlike.at(name)) << name;
    }

    app.Tap(kGreeting);
    app.WaitUntil([&] { return app.Sees("Page two") && !app.Sees(kGreeting); });
}

void DeleteTheScene(const LocalBackend& backend) {
    Driver app({.ConfigFile = backend.ConfigurationFile()});
    SignIn(app, backend);
    app.Tap("JOVButton");
    app.WaitUntil([&] { return app.Sees("Untitled Scene"); }, 60);
    app.Tap("EditButton");
    app.WaitUntil([&] { return app.Sees(kGreeting); }, 60);
    const std::string trigger = app.Get<composer::SceneComposerController>("Composer").Scene()->TriggerId;
    const std::string response = backend.Setting("kestuAPIUrl") + "Response/" + trigger;
    // Shows that the address is right while the scene exists; otherwise the 404 at the end could
    // just as well come from a wrong address.
    EXPECT_EQ(backend.Send("GET", response).Status, 200);

    app.Tap("DeleteSceneButton");
    app.Wait(0.3f);
    app.Tap("Delete");
    app.WaitUntil([&] { return app.Find("MyScenesWindow").IsActive(); }, 60);
    app.Wait(1);
    EXPECT_FALSE(app.Sees("Untitled Scene"));
    EXPECT_EQ(backend.Send("GET", response).Status, 404);
}

TEST(Journeys, Compose) {
    const LocalBackend backend;
    const auto print = app::InstallFolder() / "content" / "print.jpg";
    std::map<std::string, std::vector<Sample>> composed;
    {
        Author user(backend);
        CreateScene(user, print);
        ComposeFirstPage(user);
        AddSecondPageAndItsButton(user);

        user.Tap("Scan");
        user.WaitFor("Discard Unsaved Changes?");
        user.Tap("Cancel");
        user.App.WaitUntil([&] { return user.Composer().Trigger()->VuforiaTrackingRating > 0; }, 600);
        user.Tap("Save");
        user.Tap("Save & Publish");
        user.WaitFor("Scene Saved");
        user.Tap("Ok");
        user.Look("compose_done");
        // Taken while the author's app is still open; the samples are plain points and colours and
        // outlive it.
        composed = SampleTheComposer(user);
    }
    ScanAsAGuest(backend, print, composed);
    DeleteTheScene(backend);
}

}  // namespace

}  // namespace kestu::test
