/*
 * Runs whole scenes from JSON through download, building, paging, tracking, buttons, video and
 * closing. The server's answers are set first, then the scene is shown, with "@" standing for the
 * server's address, and the outcome is read from pixels, objects, logged errors and counted
 * requests. Broken content is as much a subject as good content: a bad part must be left out
 * without taking its neighbours along.
 */
#include <array>

#include "ar/shown_scene.h"
#include "ar/widgets/video_widget_behaviour.h"
#include "engine/base/files.h"
#include "engine/graphics/screen.h"
#include "support/test_video.h"

namespace kestu::test {
namespace {

using SceneRuntime = ShownScene;
using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(SceneRuntime, LeavesOutWhatCannotBeFetchedOrMakesNoSense) {
    // One good picture, one file that is neither picture, film nor bundle, and one bundle that two
    // widgets share. Paths without an answer here stand for what cannot be fetched.
    Server.Answer("/a.png", EncodePng(Quadrants(64)));
    Server.Answer("/junk", "junk");
    Server.Answer("/b.zip", Zip({{"manifest.yaml", "{objects: {Toy: /toy}, mainAsset: Toy}"},
                                 {"toy.yaml", "{name: Toy, layer: 8}"}}));
    Show(R"([{"widgets": [
        {"name": "Lost", "size": [300, 300, 0], "image": {"url": "@/missing.png"}},
        {"name": "Good", "size": [100, 100, 0], "image": {"url": "@/a.png"}},
        {"image": {"url": "@/a.png"}, "position": [1e30, 0, 0], "size": [-1e30, 3e38, 0]},
        {"size": [300, 300, 0], "image": {"url": "@/junk"}}, {"image": {"url": "file:///etc/passwd"}},
        {"widgetType": "Video", "size": [300, 300, 0], "video": {"url": "@/junk", "startImageUrl": "@/missing.png"}},
        {"widgetType": "AssetBundle", "assetBundle": {"androidUrl": "@/junk"}},
        {"widgetType": "AssetBundle", "name": "One", "assetBundle": {"androidUrl": "@/b.zip"}},
        {"widgetType": "AssetBundle", "name": "Two", "assetBundle": {"androidUrl": "@/b.zip"}},
        {"widgetType": "Text", "position": [0, 90, 0], "size": [200, 40, 0],
         "text": {"content": "Words", "fontSize": 20, "fontAsset": {"name": "F", "androidUrl": "@/missing.zip"}}},
        {"widgetType": "Image"}, {"widgetType": "Video"}, {"widgetType": "Text"}, {"widgetType": "AssetBundle"},
        {"widgetType": "Shape"}, null]}, {"widgets": null}])");
    // The video's address leads to junk. Once its busy ring has gone, the player has given up, and
    // the screen can be judged.
    App.WaitUntil(
        [&] { return World::Current().FindAll<VideoPlayer>()[0]->Owner().FindChild("BusyRing")->IsActive() == false; });

    const Bitmap screen = App.Screenshot();
    const auto seen = [&](const char* name, Vector2 share) {
        const Vector2Int point = App.PointOn(name, share);
        return screen.At(point.x, point.y);
    };
    // Two samples, one above the other, tell an upright picture from one that is upside down.
    EXPECT_THAT(seen("Good", {0.25f, 0.25f}), LooksLike(kRedPixel));
    EXPECT_THAT(seen("Good", {0.25f, 0.75f}), LooksLike(kBluePixel));
    // A widget whose picture is missing must not show as a white box.
    EXPECT_THAT(seen("Lost", {0.2f, 0.2f}), testing::Not(LooksLike(kWhitePixel)));
    EXPECT_TRUE(App.Sees("Words"));
    // The bundle asks for layer 8, but neither copy may keep it.
    EXPECT_EQ(App.Find("One/Toy").Layer() + App.Find("Two/Toy").Layer(), 0);
    // Two widgets that get built show this picture, yet it is fetched once.
    EXPECT_EQ(Server.CountRequests("/a.png"), 1);
    EXPECT_EQ(Trackable->Scene()->Areas().size(), 1u);
    // For all the broken widgets above, the log may hold just this one error.
    EXPECT_THAT(App.Logged.TakeErrors(), ElementsAre(HasSubstr("Download Immediate Request Error")));
}

TEST_F(SceneRuntime, AModelThatCannotBeReadIsToldInALineThatNamesItsBundle) {
    // The start of a proper model, so it is recognisable but cut off.
    const std::string broken = TestModel().substr(0, 300);
    // Decoded with the bundle, or only when its object is built.
    Server.Answer("/early.zip", Zip({{"manifest.yaml", "objects: {It: /it}"},
                                     {"it.yaml", "ModelRenderer: {model: /a.glb}"},
                                     {"a.glb", broken}}));
    // Differs from the first bundle in the capitals of the file ending. That is enough for the
    // model to be read later, and so to be reported against the line of the object that uses it
    // instead of the model file.
    Server.Answer("/late.zip", Zip({{"manifest.yaml", "objects: {It: /it}"},
                                    {"it.yaml", "ModelRenderer: {model: /a.GLB}"},
                                    {"a.GLB", broken}}));
    Show(R"([{"widgets": [
        {"widgetType": "AssetBundle", "assetBundle": {"objectName": "It", "androidUrl": "@/early.zip"}},
        {"widgetType": "AssetBundle", "assetBundle": {"objectName": "It", "androidUrl": "@/late.zip"}}]}])");
    App.Step(2);
    // It came whole: the fault is the model's, not the download's.
    EXPECT_TRUE(App.Logged.Contains("Downloaded, but cannot be read: " + Server.Url() +
                                    "early.zip/a.glb: The model is no binary glTF, or is cut off."));
    EXPECT_FALSE(App.Logged.Contains("Download Error"));
    EXPECT_TRUE(App.Logged.Contains("Couldn't load It object from asset bundle: " + Server.Url() +
                                    "late.zip/it.yaml:1: The model is no binary glTF, or is cut off."));
    EXPECT_FALSE(World::Current().Find("It"));
}

TEST_F(SceneRuntime, APageLeavesOnlyWhenAllItsWidgetsHaveAndCanBeCalledBackMeanwhile) {
    Show(R"([{"widgets": [{"name": "Plain"},
                          {"name": "Slow", "transitions": {"out": [{"type": "MoveTo", "target": [99, 0, 0, 0], "duration": 1}]}}]},
             {"widgets": [{"name": "Second"}]}, {}])");
    // Plain has no way out to play and is gone at once. Slow needs one second, so after half of it
    // Slow and the next page are visible together.
    Area().NextFrame();
    App.Wait(0.5f);
    EXPECT_TRUE(IsShown("Slow") && IsShown("Second") && !IsShown("Plain"));

    Area().GoBackFrame();
    // Long enough for the interrupted move to have ended if it had not been called off. Slow must
    // be back at its own place and not at 99.
    App.Wait(1);
    EXPECT_TRUE(IsShown("Slow") && IsShown("Plain") && !IsShown("Second"));
    EXPECT_EQ(App.Find("Slow").GetTransform().LocalPosition(), Vector3());

    Area().PreviousFrame();
    // The pages are 0 to 2. Stepping back from the first and asking for 7 must still end on a page
    // that exists.
    Area().ShowFrame(7);
    App.Wait(1.1f);
    EXPECT_EQ(Area().FrameIndex(), 2);
    // After 1.1 seconds the one-second move is over, and the whole page has been switched off with
    // it.
    EXPECT_FALSE(App.Find("Slow").Parent()->IsActive());
}

TEST_F(SceneRuntime, WidgetsFollowTrackingEvenIfTheSceneWasBuiltAwayFromThePrint) {
    Show(R"([{"widgets": [{"name": "OnPrint", "visibility": "AR"}, {"name": "OffPrint", "visibility": "Static"},
                          {"name": "Always", "visibility": "None"}]}])",
         false);
    // Never having seen the print, the scene hangs from the camera instead. Widgets marked Static
    // show in this state, those marked AR do not, and None makes no difference between the two.
    EXPECT_TRUE(Trackable->IsAttachedToCamera());
    EXPECT_TRUE(!IsShown("OnPrint") && IsShown("OffPrint") && IsShown("Always"));
    // 300 wide with 20 of padding, on a screen of 360.
    EXPECT_NEAR(App.PointOn("Area 1", {1, 0.5f}).x, 180 + 180 * 300 / 320.f, 0.5f);

    Track(true);
    EXPECT_TRUE(IsShown("OnPrint") && !IsShown("OffPrint") && IsShown("Always"));
    // The area moves from the camera to the print over a moment, so its position is compared after
    // that.
    App.Wait(0.6f);
    EXPECT_THAT(App.Find("Area 1").GetTransform().Position(), IsNear(Target->GetTransform().Position()));
}

TEST_F(SceneRuntime, ButtonsOpenOnlyWhatContentMay) {
    // Places are 50 apart and buttons 40 wide, so they do not overlap. The text ends in a comma,
    // so another widget has to follow the last button.
    const auto button = [](int place, const char* name, const char* action) {
        return fmt::format(R"({{"name": "{}", "position": [{}, 0, 0], "size": [40, 40, 0], "button": {}}},)", name,
                           place * 50, action);
    };
    // Cover lies over all four and has no button, so the taps must pass through it. Closed tries
    // to press Web by message, and Own sends to itself, as it names no target.
    Show(R"([{"widgets": [)" + button(-2, "Web", R"({"url": "https://example.com/"})") +
         button(-1, "Local", R"({"url": "file:///etc/passwd"})") +
         button(0, "Closed", R"({"action": 4, "target": "Web", "message": "OnButtonClick"})") +
         button(1, "Own", R"({"action": 4, "message": "InternalLink,History,dropped"})") +
         R"({"name": "Cover", "size": [300, 300, 0]}]}])");
    for (const char* name : {"Web", "Local", "Closed", "Own"}) App.Tap(name);

    App.WaitUntil([&] { return App.Sees("To track your response history please login to your Kestu account."); });
    // One opening, not two: Web's own tap worked, the message from Closed did not press it again,
    // and the file address was refused.
    EXPECT_THAT(App.OpenedUrls, ElementsAre("https://example.com/"));
    EXPECT_EQ(App.Logged.TakeErrors().size(), 1u);
    // All four taps are reported, whether or not they led anywhere. The external links number two,
    // as do the buttons with a url.
    App.WaitUntil(
        [&] { return Server.CountRequests("cid=it&evt=Click") == 4 && Server.CountRequests("Link%20External") == 2; });
}

TEST_F(SceneRuntime, AVideoPlaysWhileItIsVisibleAndEndsOnItsEndImage) {
    const TemporaryFolder files;
    WriteTestVideo(files / "a.mp4", {.Seconds = 2});
    Server.Answer("/a.mp4", *ReadWholeFile(files / "a.mp4"));
    Server.Answer("/end.png", EncodePng(Bitmap(4, 4, kGreenPixel)));
    Show(R"([{"widgets": [{"name": "Film", "widgetType": "Video", "visibility": "AR", "size": [160, 96, 0],
                           "video": {"url": "@/a.mp4", "endImageUrl": "@/end.png"}, "button": {"action": 3}}]}])",
         false);
    const auto& player = App.Get<VideoPlayer>("Film");
    // The point is worked out anew for each sample, because the widget moves when tracking comes
    // or goes.
    const auto topLeft = [&] {
        const Vector2Int point = App.PointOn("Film", {0.25f, 0.75f});
        return App.Screenshot().At(point.x, point.y);
    };

    Track(true);
    // Tracking alone starts the film, without a tap.
    App.WaitUntil([&] { return player.Time() > 0.7; });
    EXPECT_LT(Difference(topLeft(), kRedPixel), 20);
    App.Tap("Film");
    EXPECT_FALSE(player.IsPlaying());
    App.Tap("Film");
    EXPECT_TRUE(player.IsPlaying());

    Track(false);
    EXPECT_FALSE(player.IsPlaying());
    // Off the print the widget is hidden, so its red corner must be gone from the screen.
    EXPECT_GT(Difference(topLeft(), kRedPixel), 50);
    Track(true);
    // It goes on from where it stopped. A time below 0.7 would mean it had started over.
    EXPECT_GT(player.Time(), 0.7);
    App.WaitUntil([&] { return Server.CountRequests("evt=Video%20Finished") == 1; });
    // Leaves time for the end image to cover the last frame.
    App.Wait(0.6f);
    EXPECT_THAT(topLeft(), LooksLike(kGreenPixel));

    App.Tap("Film");
    App.WaitUntil([&] { return player.IsPlaying(); });
    // A tap after the end plays from the beginning, not from the last position near 2 seconds.
    EXPECT_LT(player.Time(), 0.5);
}

TEST_F(SceneRuntime, APlayAskedForBeforeThereIsAPictureFadesTheStartImageWhenOneComes) {
    const TemporaryFolder files;
    WriteTestVideo(files / "a.mp4", {.Seconds = 2});
    Server.Answer("/a.mp4", *ReadWholeFile(files / "a.mp4"));
    Server.Answer("/start.png", EncodePng(Bitmap(4, 4, kGreenPixel)));
    // While a player that plays alone runs, the widget's own cannot get ready.
    SceneObject& soloist = App.Build("VideoPlayer: {solo: true}");
    Show(R"([{"widgets": [{"name": "Film", "widgetType": "Video", "size": [160, 96, 0], "button": {"action": 3},
                           "video": {"url": "@/a.mp4", "startImageUrl": "@/start.png", "autoPlay": false}}]}])");
    const auto& player = App.Get<VideoPlayer>("Film");

    App.Tap("Film");
    App.Step(2);
    // Without this the test could pass on a player that was ready before the tap, which is not the
    // case it is about.
    ASSERT_FALSE(player.IsPrepared());
    soloist.SetActive(false);
    App.WaitUntil([&] { return player.Time() > 0.7; });
    const Vector2Int point = App.PointOn("Film", {0.25f, 0.75f});
    // Red is the film and green the start image, so the image must have given way although play
    // was asked for long before there was a frame.
    EXPECT_LT(Difference(App.Screenshot().At(point.x, point.y), kRedPixel), 20);
}

TEST_F(SceneRuntime, AVideoThatAsksForLandscapeLeavesTheScreenUpright) {
    const TemporaryFolder files;
    WriteTestVideo(files / "a.mp4", {.Seconds = 2});
    Server.Answer("/a.mp4", *ReadWholeFile(files / "a.mp4"));
    Show(R"([{"widgets": [{"name": "Wide", "size": [100, 100, 0],
                           "button": {"action": 2, "url": "@/a.mp4?orientation=landscape"}}]}])");
    const auto isPlayerOpen = [&] { return App.Find("MoviePlayerWindow").IsActive(); };
    // The size is read at each call, since width and height change places when the screen turns.
    const auto isUpright = [] { return Screen::Current().Size().x < Screen::Current().Size().y; };
    // The right-hand side of the screen, which a window that turned without its drawing surface leaves blank.
    const auto rightHandSide = [&] {
        const Bitmap screen = App.Screenshot();
        const Vector2Int size = Screen::Current().Size();
        return std::array{screen.At(size.x * 3 / 4, size.y * 3 / 4), screen.At(size.x - 4, size.y / 2)};
    };
    // Taken before the film opens, to compare with the same two points once the screen has turned
    // there and back.
    const auto upright = rightHandSide();
    App.Tap("Wide");
    App.WaitUntil(isPlayerOpen);
    App.Wait(0.6f);
    EXPECT_FALSE(isUpright());
    const auto [videoTopRight, besideVideo] = rightHandSide();
    EXPECT_LT(Difference(videoTopRight, kBluePixel), 40);
    // The film does not reach the right edge in landscape. The strip beside it must be drawn
    // black, not left blank.
    EXPECT_THAT(besideVideo, LooksLike(kBlackPixel));

    App.Back();
    App.WaitUntil([&] { return !isPlayerOpen(); });
    App.Wait(0.6f);
    EXPECT_EQ(Screen::Current().Orientation(), ScreenOrientation::Portrait);
    EXPECT_TRUE(isUpright());
    const auto uprightAgain = rightHandSide();
    // Both points must look as before. A size that is right does not prove that the picture was
    // drawn to fill it.
    for (std::size_t i = 0; i < upright.size(); ++i) EXPECT_LT(Difference(uprightAgain[i], upright[i]), 20);
}

TEST_F(SceneRuntime, CanBeClosedAtAnyMomentOfItsLoading) {
    Server.Answer("/a.png", EncodePng(Quadrants(64)));
    Server.Answer("/a.zip", Zip({{"manifest.yaml", "objects: {It: /it}"}, {"it.yaml", "name: It"}}));
    bool wasLoaded = false;
    // Each round closes the scene one frame later than the round before, starting with no frame at
    // all, until a round gets as far as building the bundle's object. Even rounds start with true
    // and odd ones with false as the last argument of Open.
    for (int frames = 0; !wasLoaded; ++frames) {
        Open(R"([{"widgets": [{"image": {"url": "@/a.png"}},
                              {"widgetType": "AssetBundle", "assetBundle": {"objectName": "It", "androidUrl": "@/a.zip"}}]}])",
             frames % 2 == 0);
        App.Step(frames);
        // Noted before the trackable is destroyed, since that takes the object away.
        wasLoaded = static_cast<bool>(World::Current().Find("It"));
        Trackable->Owner().Destroy();
        App.Step(2);
        // Stops at the first moment that leaves a scene behind. Going on would count that one
        // again in later rounds.
        ASSERT_TRUE(World::Current().FindAll<ar::SceneBehaviour>(Among::All).empty());
    }
}

TEST_F(SceneRuntime, AServerErrorIsToldAndBuildsNothing) {
    Server.Answer("/api/Response/broken", "", 500);
    core::Signals::Get<ar::AugmentationRequestSignal>().Raise(ar::AugmentationRequest::Display("broken"));
    App.WaitUntil([&] { return App.Sees("Error"); }, 600);
    App.Tap("Ok");
    // The message is closed first, then the screen left, after which no trackable may remain from
    // the failed answer.
    App.Tap("Back");
    App.Step();
    EXPECT_FALSE(World::Current().Find("Trackable broken"));
}

}  // namespace

}  // namespace kestu::test
