#include "composer/model/scene_composer_controller.h"
#include "engine/canvas/canvas.h"
#include "screens/signed_in.h"
#include "support/forms.h"
#include "support/test_video.h"

namespace kestu::test {
namespace {

constexpr const char* kGreeting = "Greetings from the lake";

class Author : public SignedIn {
public:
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

    void AddMedia(std::string_view option, const std::filesystem::path& file) {
        Add(option);
        const auto widget = Composer().GetSelectedWidget();
        const Vector3 size = widget->Data()->Size;
        Tap("UploadTab");
        PickFile(App, "From Device", file);
        SignedIn::Tap(*Cells().at(0));
        Tap("Choose");
        App.WaitUntil([&] { return widget->Data()->Size != size; }, 60);
    }

    void DragSelected(Vector2 by) {
        App.Wait(0.6f);
        App.Drag(PointOfSelected(), PointOfSelected() + by);
    }

    void AddText(std::string text) {
        Add("Text");
        App.Type(std::move(text));
        App.Back();
    }
};

/// The quadrants, wider than high.
Bitmap Picture() {
    const Bitmap square = Quadrants(400);
    Bitmap picture(400, 300);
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
    app.Tap(app.PointOn("Palette", {0.41f, 0.8f}));
    user.Look("compose_style");
    user.Tap("CloseButton");

    user.AddMedia("Image", Saved(Picture(), user.Files / "picture.png"));
    user.DragSelected({-70, -50});
    app.Pinch(user.PointOfSelected(), {50, 0}, {26, 15});

    WriteTestVideo(user.Files / "clip.mp4", {.HasSound = false});
    user.AddMedia("Video", user.Files / "clip.mp4");
    app.Pinch(user.PointOfSelected(), {60, 0}, {30, 0});
    user.DragSelected({40, -50});
    user.Tap("BackwardButton");
}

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

TEST(Journeys, Compose) {
    Author user;
    Driver& app = user.App;
    const auto print = app::InstallFolder() / "content" / "print.jpg";
    CreateScene(user, print);
    ComposeFirstPage(user);
    AddSecondPageAndItsButton(user);

    user.Tap("Scan");
    user.WaitFor("Discard Unsaved Changes?");
    user.Tap("Cancel");
    user.Tap("Save");
    user.Tap("Save & Publish");
    user.WaitFor("Scene Saved");
    user.Tap("Ok");
    user.Look("compose_done");
    EXPECT_TRUE(app.Sees(kGreeting));
}

}  // namespace

}  // namespace kestu::test
