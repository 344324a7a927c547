/*
 * Tests the form on which a user names a scene, picks or photographs its trigger image and creates
 * it. The CreateScene tests run the application against a local backend and compare what is shown
 * with what is stored. The CreateCopy tests add a second user, Owner, who publishes the same
 * picture first through the backend's interface, so that the application meets a conflict it did
 * not cause. The last two tests use a stub server instead, which can hold back an answer or fail
 * where a real backend would not do so on demand.
 */
#include <fstream>

#include <nlohmann/json.hpp>

#include "composer/model/scene_composer_controller.h"
#include "engine/controls/input_field.h"
#include "platform/camera/device_camera.h"
#include "platform/desktop/desktop_java_bridge.h"
#include "screens/signed_in.h"
#include "support/stub_server.h"
#include "support/test_picture.h"

namespace kestu::test {
namespace {

// Signs in and opens the form, so that each test starts with it empty.
class CreateScene : public testing::Test, public SignedIn {
protected:
    CreateScene() { core::AppManager::SetView(core::ViewRequest::Open("CreateSceneWindow")); }

    /// The size of the trigger image once that file has been picked; zero for none.
    Vector2Int Pick(const std::filesystem::path& file) {
        PickFile(App, "Gallery", file);
        return ShownSize();
    }

    Vector2Int ShownSize() {
        // The ring is shown while a picture is being worked on; until it is gone, the size would
        // still be that of the image before.
        App.WaitUntil([&] { return !App.Find("CreateSceneWindow/Ring").IsActive(); }, 60);
        const auto& texture = App.Get<screens::ImageFieldController>("CreateSceneWindow/TriggerImage").GetTexture();
        return texture ? texture->Size() : Vector2Int();
    }
};

TEST_F(CreateScene, WhatIsRefusedOrCannotBeReadIsExplainedAndLeavesTheAcceptedImage) {
    // Every refusal below must leave this image in place, which is why 480 is expected after each
    // of them.
    EXPECT_EQ(Pick(Saved(Quadrants(480), Files / "least.png")), Vector2Int(480));

    const auto unreadable = [&](const std::filesystem::path& file) {
        EXPECT_EQ(Pick(file), Vector2Int(480));
        WaitFor("The file selected could not be read as a picture. Choose a JPEG or PNG image.");
        App.Tap("Ok");
    };
    const std::string jpeg = EncodeJpeg(Quadrants(900));
    // An empty file, one that is no picture, and a JPEG cut in half, which begins soundly and
    // fails only further on.
    for (const std::string& bytes : {std::string(), std::string("plain text"), jpeg.substr(0, jpeg.size() / 2)}) {
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before it is picked.
        std::ofstream(Files / "bad.jpg") << bytes;
        unreadable(Files / "bad.jpg");
    }
    unreadable(Files / "missing.jpg");
    // This one can be read but is too small, so it gets another message than the unreadable ones.
    EXPECT_EQ(Pick(Saved(Quadrants(300), Files / "small.png")), Vector2Int(480));
    App.Tap("Ok");

    App.Tap("CropButton");
    App.Wait(0.1f);
    App.Tap("Done");
    EXPECT_EQ(ShownSize(), Vector2Int(480)) << "the crop starts from the accepted image, and is not refused";
    EXPECT_FALSE(App.Sees("Trigger Image Error"));
}

TEST_F(CreateScene, TheFormStaysAboveTheKeyboard) {
    auto& bridge = dynamic_cast<platform::DesktopJavaBridge&>(platform::JavaBridge::Current());
    // The middle of the form's lower edge. Heights count upwards, so a keyboard of 300 must raise
    // it by exactly 300.
    const float bottom = App.PointOn("CreateSceneWindow/Form", {0.5f, 0}).y;
    bridge.KeyboardHeight = 300;
    App.Step(2);
    EXPECT_EQ(App.PointOn("CreateSceneWindow/Form", {0.5f, 0}).y, bottom + 300);
    EXPECT_GT(App.PointOn("CreateButton", {0.5f, 0}).y, 300);
    EXPECT_TRUE(App.CanTap("SceneName"));

    bridge.KeyboardHeight = 0;
    App.Step(2);
    EXPECT_EQ(App.PointOn("CreateSceneWindow/Form", {0.5f, 0}).y, bottom);
}

TEST_F(CreateScene, TakesAHundredMegapixels) {
    // 11,600 by 8,700 is just over 100 million pixels. The longer side is brought down to 1280,
    // and the other follows: 8,700 × 1280 / 11,600 = 960.
    EXPECT_EQ(Pick(Saved(Bitmap(11'600, 8'700, kGreenPixel), Files / "huge.jpg")), Vector2Int(1280, 960));
}

TEST_F(CreateScene, AfterAFailureTheSameFormCanBeSentAgain) {
    Pick(Saved(Bitmap(1280, 960, kRedPixel), Files / "poster.png"));
    // Left empty on purpose: the scene is then stored under the default name that is checked
    // below.
    App.Get<InputField>("SceneName").SetText("");
    Backend.Kill();
    App.Tap("Create Scene");
    WaitFor("Failed to create trigger");
    App.Tap("Ok");

    Backend.Start();
    // Neither picture nor name is entered again; the form must have kept them through the failure.
    App.Tap("Create Scene");
    App.WaitUntil([&] { return App.Find("EditSceneWindow").IsActive(); }, 60);
    const auto scene = App.Await(Service<content::ISceneService>().GetAll(false))->at(0);
    EXPECT_EQ(scene->Name, "Untitled Scene");
    // The area takes the picture's proportions at a width of 300: 300 × 960 / 1280 = 225. What is
    // stored is half the size that was shown.
    EXPECT_THAT(scene->Data->Areas.at(0)->Size, IsNear(Vector3(300, 225, 0)));
    const auto trigger = App.Await(Service<content::ITriggerService>().GetById(scene->TriggerId));
    EXPECT_EQ(SizeOf(DecodeImage(Download(trigger->Path))), Vector2Int(640, 480));
}

TEST_F(CreateScene, ATransparentPictureIsTheTriggerLaidOnWhiteAsItsPrintIs) {
    // Shrunk twice on its way: to the largest side that is shown, then to the largest that is sent.
    Bitmap picture(1600, 1200, {0, 0, 0, 0});
    // The left half stays fully transparent. The right half is solid blue in its first 600 rows
    // and half-transparent red in the rest.
    for (int y = 0; y < 1200; ++y)
        std::ranges::fill(picture.Row(y).subspan(800), y < 600 ? kBluePixel : Pixel{255, 0, 0, 128});
    Pick(Saved(picture, Files / "logo.png"));
    App.Tap("Create Scene");
    App.WaitUntil([&] { return App.Find("EditSceneWindow").IsActive(); }, 60);
    Look("composer-transparent-trigger");

    const auto scene = App.Await(Service<content::ISceneService>().GetAll(false))->at(0);
    const auto trigger = App.Await(Service<content::ITriggerService>().GetById(scene->TriggerId));
    const Bitmap stored = DecodeImage(Download(trigger->Path));
    // On white, transparent becomes white, and red with an alpha of 128 keeps 127 of 255 parts of
    // the white: (255, 127, 127). The probes lie in the middle of their fields, away from edges
    // that scaling blurs.
    const std::pair<Vector2, Pixel> probes[] = {
        {{0.25f, 0.5f}, kWhitePixel}, {{0.75f, 0.75f}, {255, 127, 127, 255}}, {{0.75f, 0.25f}, kBluePixel}};
    for (const auto& [share, expected] : probes) {
        EXPECT_LE(Difference(stored.At(static_cast<int>(share.x * 640), static_cast<int>(share.y * 480)), expected), 6)
            << share.x << ", " << share.y;
        // The composer is held to the same colours as the stored file, so that the user sees what
        // will be scanned.
        EXPECT_LE(Difference(SeenAt("EditSceneWindow/TriggerImage", share), expected), 6) << share.x << ", " << share.y;
    }
}

TEST_F(CreateScene, TakesAPhotoAndTheBackKeyClosesOnlyTheCamera) {
    platform::DeviceCamera::Current().LayOnDesk(Quadrants(400));
    App.Tap("Camera");
    // The key must be used up by the camera; if it also reached the window beneath, the form would
    // close with it.
    App.Back();
    App.Step();
    EXPECT_FALSE(platform::DeviceCamera::Current().IsOpen());
    ASSERT_TRUE(App.Find("CreateSceneWindow").IsActive());

    App.Tap("Camera");
    App.WaitUntil([&] { return App.Find("Shutter").IsActive(); });
    App.SaveScreenshot("camera-photo");
    App.Tap("Shutter");
    App.WaitUntil([&] { return !platform::DeviceCamera::Current().IsOpen(); });
    // The photo arrives in the size of the camera's frame, neither refused nor scaled.
    EXPECT_EQ(ShownSize(), platform::DeviceCamera::DeskFrameSize());
}

TEST_F(CreateScene, OnlyARefusalIsExplained) {
    // ShouldAsk means that the user has not decided yet, and stays without a dialog. Denied has to
    // come last, because the tap after the loop needs its dialog open.
    for (const auto answer : {platform::Permission::ShouldAsk, platform::Permission::Denied}) {
        TheGallery().Substitute = [answer](const auto& /*callback*/) { return answer; };
        App.Tap("Gallery");
        App.Wait(0.5f);
        EXPECT_EQ(App.Sees("Gallery Permission Denied"), answer == platform::Permission::Denied);
    }
    App.Tap("Open Settiings");

    platform::CameraCapture::Current().OpenSettings();
    Look("camera-settings");
    App.Tap("Ok");
    EXPECT_FALSE(App.Sees("Camera Access"));
}

using nlohmann::json;

/// Another user, who publishes as that user's app would.
class Owner {
public:
    // Registers a new account and keeps its token in the headers of all later requests. The
    // backend is held by reference and must outlive this object.
    explicit Owner(const LocalBackend& backend)
        : _backend(backend),
          _api(backend.Setting("kestuAPIUrl")),
          _sender{{"authorization", "Bearer " + backend.Register("nina@example.com").AccessToken}} {}

    /// A published scene on the JPEG, once the picture has been checked.
    void Publish(const std::string& jpeg) {
        Fields form = _sender;
        // The boundary must be the one that separates the parts in the body, where it has two
        // hyphens before it and, at the end, two more behind it.
        form["content-type"] = "multipart/form-data; boundary=cut-here";
        json trigger = json::parse(
            _backend
                .Send("POST", _api + "Trigger/upload", form,
                      "--cut-here\r\nContent-Disposition: form-data; name=\"file\"; filename=\"poster.jpg\"\r\n"
                      "Content-Type: image/jpeg\r\n\r\n" +
                          jpeg + "\r\n--cut-here--\r\n")
                .Body);
        // Copied out, because the loop below replaces trigger with each reply.
        const std::string id = trigger["id"];
        while (trigger["vuforiaProcessingStatus"] == "Processing") trigger = Get("Trigger/" + id);
        // A failed ASSERT leaves only this method, not the test that called it; the scene is then
        // not created.
        ASSERT_EQ(trigger["vuforiaProcessingStatus"], "Success");
        _scene = json::parse(Send("POST", "Scene", {{"triggerId", id}, {"published", true}}).Body);
    }

    // Needs Publish first: the whole scene as the backend returned it is sent back with this one
    // field changed.
    void SetPublished(bool published) {
        _scene["published"] = published;
        ASSERT_EQ(Send("PUT", "Scene/" + _scene["id"].get<std::string>(), _scene).Status, 200);
    }

private:
    json Get(const std::string& path) const { return json::parse(_backend.Send("GET", _api + path, _sender).Body); }

    HttpReply Send(const std::string& method, const std::string& path, const json& body) const {
        Fields headers = _sender;
        headers["content-type"] = "application/json";
        return _backend.Send(method, _api + path, headers, body.dump());
    }

    const LocalBackend& _backend;
    std::string _api;
    Fields _sender;
    json _scene;
};

class CreateCopy : public CreateScene {
protected:
    /// Creates the scene, and returns once the window has dealt with the backend's check of its picture.
    void CreateOn(const std::string& jpeg, const std::string& name) {
        App.Get<InputField>("SceneName").SetText(name);
        Pick(Saved(DecodeImage(jpeg), Files / (name + ".png")));
        // The number of triggers before the tap tells a new one from those of earlier attempts;
        // the newest is listed first, so its state is read from the first entry.
        const std::size_t before = Triggers().size();
        App.Tap("Create Scene");
        // The backend checks the picture at its own pace; asking it every frame keeps the app's clock near the real
        // one.
        App.WaitUntil(
            [&] {
                const json listed = Triggers();
                return listed.size() > before && listed[0]["vuforiaProcessingStatus"] != "Processing";
            },
            60);
        // Either outcome ends the wait, and the test says which one it expects.
        App.WaitUntil([&] { return App.Sees("Picture Already Used") || App.Find("EditSceneWindow").IsActive(); }, 60);
    }

    /// The user's, newest first.
    json Triggers() const {
        const json listed = json::parse(Backend.Send("GET", Backend.Setting("kestuAPIUrl") + "Trigger", _user).Body);
        // Copes with both forms of the reply: a page that holds its entries in "results", and a
        // bare list.
        return listed.is_object() ? listed["results"] : listed;
    }

    Owner Nina{Backend};
    const std::string Poster = Picture(7, 640);

private:
    Fields _user{{"authorization", "Bearer " + Backend.SignIn().AccessToken}};
};

TEST_F(CreateCopy, OfAnotherUsersPublishedPictureIsRefusedAndAnotherIsTaken) {
    Nina.Publish(Poster);
    CreateOn(Poster, "Olli was here");
    EXPECT_TRUE(App.Sees("This picture is already used by another published scene. Choose another picture."));
    Look("create-picture-used-end-to-end");
    App.Tap("Choose Another");
    // The refused trigger must be gone from the backend too, or the user's list would fill with
    // pictures of no scene.
    App.WaitUntil([&] { return Triggers().empty(); });
    EXPECT_TRUE(App.Sees("Olli was here"));

    CreateOn(Picture(8, 640), "Olli was here");
    EXPECT_TRUE(App.Find("EditSceneWindow").IsActive());
    // One scene, from the second picture: the refused attempt has left none behind.
    EXPECT_EQ(App.Await(Service<content::ISceneService>().GetAll(false))->size(), 1);
}

TEST_F(CreateCopy, MadeWhileTheOwnerWasUnpublishedIsToldWhenSheRepublishes) {
    Nina.Publish(Poster);
    // With the owner's scene unpublished, nobody holds the picture, and the copy passes its check
    // and can be published.
    Nina.SetPublished(false);
    CreateOn(Poster, "Olli was here");
    ASSERT_TRUE(App.Find("EditSceneWindow").IsActive());
    auto& composer = App.Get<composer::SceneComposerController>("Composer");
    App.WaitUntil([&] { return !composer.IsProcessing(); }, 60);
    App.Tap("Save");
    WaitFor("Save & Publish");
    App.Tap("Save & Publish");
    WaitFor("Your scene was saved successfully.");
    App.Tap("Ok");

    // From here on two published scenes claim the picture, and the next save is the user's first
    // chance to hear of it.
    Nina.SetPublished(true);
    // The dialog of the first save has to be gone before the button beneath it is tapped again.
    App.WaitUntil([&] { return !App.Sees("Scene Saved"); });
    App.Tap("Save");
    WaitFor(
        "Your scene was saved. It is published, but scanning its picture won't show it: this picture is already used "
        "by "
        "another published scene.");
    Look("save-picture-used");
    App.Tap("Ok");
    App.WaitUntil([&] { return !App.Sees("Scene Saved"); });
    App.Tap("DetailsButton");
    App.WaitUntil([&] { return App.Sees("Picture already used"); });
}

/// Signs in against the stub, then names a scene, picks a picture for it and presses "Create Scene".
void CreateOnAStub(Driver& app, StubServer& server, const std::string& name, const TemporaryFolder& files) {
    // Answers to the upload and what follows it are for the caller to set beforehand; this one
    // merely lets the sign-in go through.
    server.Answer("/api/User", "{}");
    SignInWithToken(app);
    app.WaitUntil([&] { return !app.Find("LoginWindow").IsActive(); });
    core::AppManager::SetView(core::ViewRequest::Open("CreateSceneWindow"));
    app.Get<InputField>("SceneName").SetText(name);
    PickFile(app, "Gallery", Saved(Quadrants(500), files / "poster.png"));
    app.WaitUntil([&] { return app.Get<Selectable>("CreateButton").IsInteractable(); });
    app.Tap("Create Scene");
}

TEST(CreateSceneFault, OfTheSceneServiceKeepsTheImageAndTheName) {
    StubServer server;
    server.Answer("/api/Trigger/upload", R"({"id": "t", "vuforiaProcessingStatus": "Success"})");
    // The upload succeeds and only the step after it fails, so a form that was cleared too early
    // would show here.
    server.Answer("/api/Scene", "", 500);
    const TemporaryFolder files;
    Driver app({.ConfigFile = server.ConfigurationFile()});
    CreateOnAStub(app, server, "Old town", files);
    app.WaitUntil([&] { return app.Sees("Failed to create scene."); });
    app.Tap("Ok");
    EXPECT_TRUE(app.Sees("Old town"));
    EXPECT_TRUE(app.Get<Selectable>("CreateButton").IsInteractable());
}

TEST(CreateCopyOnAStub, IsToldOnceCheckedAndMakesNoScene) {
    StubServer server;
    server.Answer("/api/Trigger/upload", R"({"id": "t", "vuforiaProcessingStatus": "Processing"})");
    server.Answer("/api/Trigger/t", R"({"id": "t", "vuforiaProcessingStatus": "Processing"})");
    const TemporaryFolder files;
    Driver app({.ConfigFile = server.ConfigurationFile()});
    CreateOnAStub(app, server, "Summer Fest", files);
    // Two polls have been answered "Processing" by now, so the application is known to go on
    // asking and to say nothing yet.
    app.WaitUntil([&] { return server.CountRequests("GET /api/Trigger/t") == 2; });
    EXPECT_FALSE(app.Sees("Picture Already Used"));
    // A failure that names another trigger as holder is what makes the application speak of a
    // picture already used, although the rating is high.
    server.Answer("/api/Trigger/t",
                  R"({"id": "t", "vuforiaProcessingStatus": "Failed", "vuforiaTrackingRating": 5,
                      "heldByTriggerId": "h"})");
    app.WaitUntil([&] { return app.Sees("Picture Already Used"); }, 30);
    app.Wait(0.6f);
    app.SaveScreenshot("create-picture-used");
    EXPECT_TRUE(app.Sees("This picture is already used by another published scene. Choose another picture."));
    app.WaitUntil([&] { return server.CountRequests("DELETE /api/Trigger/t") == 1; });
    // The application must wait for the check before it creates a scene; otherwise a request would
    // have been counted here.
    EXPECT_EQ(server.CountRequests("POST /api/Scene"), 0);

    app.Tap("Choose Another");
    app.Wait(0.6f);
    app.SaveScreenshot("create-choose-another");
    EXPECT_TRUE(app.Sees("Add a trigger image"));
    EXPECT_TRUE(app.Sees("Summer Fest"));
    // The name is kept but the picture is not, so the button stays off until another one is
    // chosen.
    EXPECT_FALSE(app.Get<Selectable>("CreateButton").IsInteractable());
}

}  // namespace

}  // namespace kestu::test
