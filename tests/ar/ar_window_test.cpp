/*
 * Drives the AR screen against a stub server whose answers can be changed, failed or held back in
 * the middle of a test. The scenes are asked for by deep link or by raising the request signal,
 * and the results are read from the window's buttons, the objects in the world and the requests
 * the server has counted. Much of it is about timing: requests overtaken by a later one, by a
 * close or by the window being hidden must leave nothing behind.
 */
#include "ar/window/ar_window.h"

#include <gmock/gmock.h>

#include "ar/api/ar_window_properties.h"
#include "ar/session/kestu_ar_controller.h"
#include "engine/canvas/icon.h"
#include "platform/camera/device_camera.h"
#include "support/driver.h"
#include "support/sign_in.h"
#include "support/stub_server.h"

namespace kestu::test {
namespace {

// Shared because one test holds this answer back and later gives the very same one.
constexpr const char* kTrigger = R"({"id": "it", "path": "https://example.com/it.jpg"})";

/// A signed-in user on the AR screen, and a server with the trigger "it" that the test may make fail or wait.
class ARWindowTest : public testing::Test {
protected:
    // The answers are in place before the sign-in, so that whatever it sets off finds them. The
    // tests start once the AR session runs, which may take far longer than their own waits.
    ARWindowTest() {
        Server.Answer("/api/User/profile", R"({"userId": "ada"})");
        Server.Answer("/api/User/profile/like", "[]");
        Server.Answer("/api/Response/it",
                      R"({"data": {"areas": [{"size": [300, 300, 0], "frames": [{"widgets": [{"name": "Card"}]}]}]}})");
        Server.Answer("/api/Trigger/it", kTrigger);
        Server.Answer("/api/Trigger/it/scene", R"({"id": "s", "sceneName": "It", "triggerId": "it"})");
        SignInWithToken(App);
        App.WaitUntil(ar::KestuARController::IsVuforiaRunning, 600);
    }

    static void Open() { ar::OpenInAR("it", "Deep Link"); }
    static void ShowMenu() { core::AppManager::SetView(core::ViewRequest::Open("MenuWindow")); }
    bool IsShown(std::string_view name) const { return App.Find(name).IsActiveInHierarchy(); }
    std::string LikeIcon() const { return App.Get<Icon>("ARWindow/Like/Icon").GetIcon(); }

    // Declared before App, whose initialiser takes the configuration file from it. It is also
    // destroyed after App, so the app does not outlive its server.
    StubServer Server;
    Driver App{{.ConfigFile = Server.ConfigurationFile()}};
};

TEST_F(ARWindowTest, AFailedLikeLeavesTheButtonUsableAndAPreviewWithoutSceneSharesNothing) {
    Server.Answer("/api/User/profile/like/it", "", 500);
    // Replaces the scene from the constructor with JSON null, so the preview opens but has no
    // scene that could be shared.
    Server.Answer("/api/Trigger/it/scene", "null");
    Open();
    App.WaitUntil([&] { return IsShown("ARWindow/Like"); }, 60);

    App.Tap("Like");
    App.WaitUntil([&] { return Server.CountRequests("POST /api/User/profile/like/it") == 1; });
    // The request is counted when it reaches the server. The app needs some more time to take in
    // the failure before the button and its icon are judged.
    App.Wait(0.5f);
    EXPECT_TRUE(App.Get<Button>("ARWindow/Like").IsInteractable());
    EXPECT_EQ(LikeIcon(), "favorite_border");

    Server.Answer("/api/User/profile/like/it", R"({"responseId": "it"})");
    App.Tap("Like");
    App.WaitUntil([&] { return LikeIcon() == "favorite"; });
    EXPECT_TRUE(App.Get<Button>("ARWindow/Like").IsInteractable());

    App.Tap("Share");
    App.Wait(1);
    EXPECT_FALSE(App.Sees("Sharing link: "));
    EXPECT_EQ(Server.CountRequests("evt=Share"), 0);
    // The failed like may have logged errors. They are taken here without a check, as this test is
    // about the buttons.
    App.Logged.TakeErrors();
}

TEST_F(ARWindowTest, APreviewThatArrivesAfterItsSceneHasGoneIsDropped) {
    Server.Stall("/api/Trigger/it");
    Open();
    // Whole request lines are compared, so the request for /api/Trigger/it/scene does not pass for
    // the one that is held back.
    App.WaitUntil([&] { return std::ranges::count(Server.RequestLines(), "GET /api/Trigger/it") == 1; }, 60);
    EXPECT_TRUE(IsShown("ARWindow/Back"));

    ar::ARWindow::CloseTrackables();
    App.Step();
    // The held answer comes through now, when its scene is already closed. The wait gives a
    // wrongly kept preview time to bring its buttons back.
    Server.Answer("/api/Trigger/it", kTrigger);
    App.Wait(1);
    EXPECT_TRUE(IsShown("ARWindow/Hint"));
    EXPECT_FALSE(IsShown("ARWindow/Like") || IsShown("ARWindow/Share") || IsShown("ARWindow/Back"));
}

TEST_F(ARWindowTest, HidingTheWindowEndsTheRequestThatWaitsForTheCamera) {
    ShowMenu();
    App.Wait(1);
    // Nothing steps the app between the request and the return to the menu, so the request is
    // still waiting for the camera when the window is hidden.
    Open();
    ShowMenu();
    App.Wait(1);
    EXPECT_FALSE(platform::DeviceCamera::Current().IsOpen());
    core::AppManager::SetView(core::ViewRequest::Open("ARWindow"));
    App.WaitUntil(ar::KestuARController::IsVuforiaEnabled, 60);
    // Enabled again, the session would now serve a request that had survived. The extra second
    // gives it the chance, and the server's count shows that the scene was not even asked for.
    App.Wait(1);
    EXPECT_FALSE(World::Current().Find("Trackable it"));
    EXPECT_EQ(Server.CountRequests("/api/Response/it"), 0);
}

TEST_F(ARWindowTest, OfRequestsAFrameApartTheLaterWinsAndACloseCancels) {
    Server.Answer("/api/Response/other", R"({"data": {"areas": []}})");
    Server.Answer("/api/Trigger/other", R"({"id": "other"})");
    Server.Answer("/api/Trigger/other/scene", R"({"id": "o", "sceneName": "Other", "triggerId": "other"})");
    const auto request = [](ar::AugmentationRequest request) {
        core::Signals::Get<ar::AugmentationRequestSignal>().Raise(std::move(request));
    };
    const auto trackables = [] { return World::Current().FindAll<ar::KestuTrackableHandler>().size(); };

    request(ar::AugmentationRequest::Display("it"));
    App.Step();
    request(ar::AugmentationRequest::Display("other"));
    App.WaitUntil([&] { return static_cast<bool>(World::Current().Find("Trackable other")); }, 60);
    // The first scene might arrive after the second. Waiting on before counting catches it, where
    // a check made at once would miss it.
    App.Wait(1);
    EXPECT_FALSE(World::Current().Find("Trackable it"));
    EXPECT_EQ(trackables(), 1);

    request(ar::AugmentationRequest::Display("it"));
    // Two frames let the request get under way, so that the close has to cancel work already
    // begun.
    App.Step(2);
    request(ar::AugmentationRequest::Close());
    App.Wait(1);
    EXPECT_EQ(trackables(), 0);
    EXPECT_TRUE(IsShown("ARWindow/Hint"));
}

TEST_F(ARWindowTest, ACameraThatCannotBeOpenedIsSaidAndAnOpenedSceneStillShows) {
    Server.Answer("/api/Response/it", R"({"data": {"areas": [{"size": [300, 300, 0], "frames": [{"widgets": [
        {"widgetType": "Text", "size": [200, 60, 0], "text": {"content": "Shown all the same", "fontSize": 24, "textColor": [1, 1, 1, 1]}}]}]}]}})");
    const TemporaryFolder files;
    ShowMenu();
    // Gives the camera time to close in the menu, so that the new source is used when the AR
    // window opens it again.
    App.Wait(1);
    platform::DeviceCamera::Current().SetSource(files / "missing.mp4");
    core::AppManager::SetView(core::ViewRequest::Open("ARWindow"));
    const std::string said =
        fmt::format("The camera can't be opened: There is no file {}.", (files / "missing.mp4").string());
    App.WaitUntil([&] { return App.Sees(said); }, 60);
    App.SaveScreenshot("camera-missing-scanning");
    EXPECT_FALSE(App.Sees("Point the camera at a Kestu picture"));

    Open();
    // The scene must be built without any camera picture, and the notice must stay up beside it.
    App.WaitUntil([&] { return App.Sees("Shown all the same"); }, 60);
    App.Wait(1);
    App.SaveScreenshot("camera-missing");
    EXPECT_TRUE(App.Sees(said));
    EXPECT_TRUE(App.Logged.Contains(said));
    // The matcher holds for exactly one error, so opening the scene must not report the missing
    // camera a second time.
    EXPECT_THAT(App.Logged.TakeErrors(), testing::ElementsAre(testing::HasSubstr("CAMERA_UNAVAILABLE")));

    // With a picture again, the hint is back.
    ShowMenu();
    App.Wait(1);
    platform::DeviceCamera::Current().LayOnDesk({});
    core::AppManager::SetView(core::ViewRequest::Open("ARWindow"));
    App.WaitUntil([&] { return App.Sees("Point the camera at a Kestu picture"); }, 60);
    EXPECT_FALSE(IsShown("ARWindow/CameraNotice"));
}

}  // namespace

}  // namespace kestu::test
