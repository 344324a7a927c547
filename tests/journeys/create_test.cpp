/*
 * Creates a scene through the whole form: a picture that is too small is refused, a large one is
 * turned and cropped, and the result is checked in the stored trigger and in the list of scenes.
 * The pixel checks depend on the exact rotation and drag made before them.
 */
#include "engine/controls/input_field.h"
#include "engine/controls/slider.h"
#include "screens/signed_in.h"

namespace kestu::test {
namespace {

TEST(Journeys, Create) {
    SignedIn user;
    Driver& app = user.App;
    app.Tap("JOVButton");
    user.Look("my-scenes-empty");
    app.Tap("New Scene");
    user.Look("create-empty");

    // One pixel short in width alone, which must be enough to refuse it.
    PickFile(app, "Gallery", Saved(Bitmap(479, 600, kRedPixel), user.Files / "small.png"));
    user.WaitFor("The image selected is too small (479x600). Minimum image size is 480x480.");
    app.Tap("Ok");
    EXPECT_FALSE(app.Get<Selectable>("CreateButton").IsInteractable());

    PickFile(app, "Gallery", Saved(Quadrants(2000), user.Files / "poster.jpg"));
    app.Tap("CropButton");
    app.Wait(0.1f);
    app.Tap(app.PointOn("Rotation/Track", {0.75f, 0.5f}));
    ASSERT_EQ(app.Get<Slider>("MediaCroppingWindow/Rotation").Value(), 90);
    // Against the right edge, so that the picture's middle lies a third of the way across the selection.
    app.Drag(app.PointOn("MediaCroppingWindow/Selection"),
             app.PointOn("MediaCroppingWindow/Selection") + Vector2(90, 0));
    app.Tap("Done");

    app.Tap("SceneName");
    // Selects the name already there, so that typing replaces it.
    app.PressKey({.Code = Key::A, .Control = true});
    app.Type("Old town");
    user.Look("create-full");
    app.Tap("Create Scene");
    app.SaveScreenshot("create-loading");
    app.WaitUntil([&] { return app.Find("EditSceneWindow").IsActive(); }, 60);

    const auto scenes = *app.Await(user.Service<content::ISceneService>().GetAll(false));
    ASSERT_EQ(scenes.size(), 1);
    EXPECT_THAT(scenes[0]->Data->Areas.at(0)->Size, IsNear(Vector3(300, 300, 0)));
    const auto trigger = app.Await(user.Service<content::ITriggerService>().GetById(scenes[0]->TriggerId));
    const Bitmap stored = DecodeImage(user.Download(trigger->Path));
    ASSERT_EQ(SizeOf(stored), Vector2Int(640));
    // The four points closely surround the spot where the quadrants meet: a third of 640 is 213,
    // between columns 190 and 235, and the middle is 320, between rows 300 and 340. Their four
    // colours together prove both the turn and the crop.
    EXPECT_THAT(stored.At(190, 300), LooksLike(kBluePixel));
    EXPECT_THAT(stored.At(235, 300), LooksLike(kRedPixel));
    EXPECT_THAT(stored.At(190, 340), LooksLike(kWhitePixel));
    EXPECT_THAT(stored.At(235, 340), LooksLike(kGreenPixel));

    app.Wait(1);
    app.Tap("JOVButton");
    app.WaitUntil([&] { return app.Find("MyScenesWindow").IsActive() && app.Sees("Old town"); });
    user.Look("my-scenes-full");
    const Vector2Int lowerRight = app.PointOn("SceneRow/Image", {0.75f, 0.25f});
    EXPECT_THAT(app.Screenshot().At(lowerRight.x, lowerRight.y), LooksLike(kRedPixel));
    app.Tap("EditButton");
    EXPECT_TRUE(app.Find("EditSceneWindow").IsActive());
}

}  // namespace

}  // namespace kestu::test
