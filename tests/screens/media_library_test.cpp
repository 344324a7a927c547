#include <fstream>

#include "engine/media/video_file.h"
#include "platform/camera/device_camera.h"
#include "platform/desktop/capture/desktop_camera_capture.h"
#include "platform/user_folders.h"
#include "screens/media/media_library_window.h"
#include "screens/signed_in.h"
#include "support/test_video.h"

namespace kestu::test {
namespace {

using content::ContentType;

class MediaLibrary : public testing::Test, public SignedIn {
protected:
    void Upload(ContentType type, const std::filesystem::path& file, std::shared_ptr<content::Scene> scene = {}) {
        OpenLibrary(type, std::move(scene));
        App.Tap("UploadTab");
        PickFile(App, "From Device", file);
    }

    void AddImages(int count) {
        for (int i = 0; i < count; ++i) {
            const Pixel colour{static_cast<std::uint8_t>(8 * i), 120, 200, 255};
            App.Await(Service<content::IContentService>().AddImage(std::make_shared<Texture>(Bitmap(8, 8, colour)),
                                                                   true, ""));
        }
    }

    VideoProperties StoredVideo() {
        std::ofstream(Files / "stored.mp4") << Download(Cells().at(0)->Content()->Path);
        return ReadVideoProperties(Files / "stored.mp4");
    }

    screens::MediaSelectionController& Grid() { return App.Get<screens::MediaSelectionController>("SelectPage"); }
};

TEST_F(MediaLibrary, ABadFileEndsInADialogWhoseRetryReadsItAgain) {
    std::ofstream(Files / "a.png") << "no picture";
    Upload(ContentType::Image, Files / "a.png");
    WaitFor("Upload Failed");
    Look("library-upload-failed");
    SaveImage(Quadrants(16), Files / "a.png");
    App.Tap("Retry");
    EXPECT_EQ(Cells().size(), 1);

    WriteTestVideo(Files / "a.mp4");
    resize_file(Files / "a.mp4", 100);
    Upload(ContentType::Video, Files / "a.mp4");
    WaitFor("Video Compression Failed");
    App.Tap("Cancel");
    Look("library-not-uploaded");
    resize_file(Files / "a.mp4", 0);
    App.Tap("Upload File");
    WaitFor("Video Compression Failed");
    WriteTestVideo(Files / "a.mp4", {.HasSound = false, .Rotation = 90});
    App.Tap("Retry");
    const VideoProperties stored = StoredVideo();
    EXPECT_EQ(std::tuple(stored.Width, stored.Rotation, stored.SoundCodec), std::tuple(160, 90, ""));
}

TEST_F(MediaLibrary, ATransparentPicturesThumbnailShowsItOnWhiteAsTheWidgetWill) {
    Bitmap picture(64, 64, {0, 0, 0, 0});
    for (int y = 0; y < 64; ++y) std::ranges::fill(picture.Row(y).subspan(32), Pixel{255, 0, 0, 128});
    Upload(ContentType::Image, Saved(picture, Files / "logo.png"));
    ASSERT_EQ(Cells().size(), 1);
    ASSERT_FALSE(Cells()[0]->Content()->ThumbnailPath.empty());
    Look("library-transparent");
    EXPECT_THAT(SeenAt("ContentCell/Thumbnail", {0.25f, 0.5f}), LooksLike(kWhitePixel));
    EXPECT_LE(Difference(SeenAt("ContentCell/Thumbnail", {0.75f, 0.5f}), {255, 127, 127, 255}), 6);
}

TEST_F(MediaLibrary, RetryingAnUploadSendsTheCompressedVideoAndLinksItToTheScene) {
    const auto scene = std::make_shared<content::Scene>();
    WriteTestVideo(Files / "a.mp4");
    OpenLibrary(ContentType::Video, scene);
    Cells();
    Backend.Kill();
    App.Tap("UploadTab");
    PickFile(App, "From Device", Files / "a.mp4");
    WaitFor("Upload Failed");

    remove(Files / "a.mp4");
    Backend.Start();
    App.Tap("Retry");
    ASSERT_EQ(Cells().size(), 1);
    ASSERT_EQ(scene->ContentIds.size(), 1);
    EXPECT_EQ(scene->ContentIds[0].Id, Cells()[0]->Content()->Id);
}

TEST_F(MediaLibrary, RecordsAClipWithTheCamera) {
    platform::DeviceCamera::Current().LayOnDesk(Quadrants(400));
    OpenLibrary(ContentType::Video);
    App.Tap("UploadTab");
    App.Tap("Use Camera");
    App.WaitUntil([&] { return App.Find("Shutter").IsActive(); });
    App.Tap("Shutter");
    WaitFor("1 s of 30");
    App.SaveScreenshot("camera-recording");
    App.Tap("Shutter");
    EXPECT_THAT(StoredVideo().Duration, testing::AllOf(testing::Ge(0.9), testing::Le(3)));
}

TEST_F(MediaLibrary, OnlyARefusedCameraIsExplainedWithTheWayToItsSettings) {
    auto& camera = dynamic_cast<platform::DesktopCameraCapture&>(platform::CameraCapture::Current());
    const auto useCamera = [&](ContentType type, platform::Permission answer) {
        camera.Substitute = [answer](const platform::PathCallback& /*callback*/) { return answer; };
        OpenLibrary(type);
        App.Tap("UploadTab");
        App.Tap("Use Camera");
        App.Wait(0.5f);
    };
    useCamera(ContentType::Image, platform::Permission::ShouldAsk);
    EXPECT_FALSE(App.Sees("Camera Permission Denied"));

    useCamera(ContentType::Image, platform::Permission::Denied);
    EXPECT_TRUE(App.Sees("Camera Permission Denied") && !App.Sees("Gallery Permission Denied"));
    EXPECT_TRUE(App.Sees("Kestu doesn't currently have permission to do that."));
    Look("library-camera-denied");
    App.Tap("Cancel");
    App.Wait(0.5f);
    EXPECT_FALSE(App.Sees("Camera Permission Denied") || App.Sees("Camera Access"));
    EXPECT_TRUE(App.Sees("Use Camera"));

    useCamera(ContentType::Video, platform::Permission::Denied);
    App.Tap("Open Settiings");
    WaitFor("Camera Access");
}

TEST_F(MediaLibrary, OfOverlappingLoadsTheLaterCounts) {
    AddImages(2);
    OpenLibrary(ContentType::Image);
    OpenLibrary(ContentType::Image);
    App.Wait(1);
    EXPECT_EQ(Cells().size(), 2);

    OpenLibrary(ContentType::Image);
    OpenLibrary(ContentType::Video);
    App.Wait(1);
    EXPECT_EQ(Cells().size(), 0);
}

TEST_F(MediaLibrary, TheSelectionFollowsItsItemWhileCellsAreReused) {
    AddImages(30);
    OpenLibrary(ContentType::Image);
    EXPECT_EQ(Cells()[0]->GetRect().Size(), Vector2(109));
    const auto first = Cells()[0]->Content();
    Tap(*Cells()[0]);
    const auto scroll = [&](float direction) {
        for (int notch = 0; notch < 14; ++notch) App.TurnWheel(App.PointOn("Grid"), {0, direction});
    };

    scroll(-1);
    EXPECT_EQ(Grid().GetSelected(), nullptr);
    EXPECT_EQ(Grid().SelectedItem(), first);
    const auto last = Cells().back()->Content();
    Tap(*Cells().back());
    scroll(1);
    scroll(-1);
    App.Tap("UploadTab");
    App.Tap("SelectTab");
    Look("library-many");
    EXPECT_THAT(Grid().GetSelectedItems(), testing::ElementsAre(last));
    App.Tap("Choose");
    EXPECT_THAT(Chosen, testing::ElementsAre(last));
}

TEST_F(MediaLibrary, AFailedDeletionKeepsTheItemUntilARetryWorks) {
    AddImages(1);
    OpenLibrary(ContentType::Image);
    Tap(*Cells().at(0));
    App.Wait(0.5f);
    Backend.Kill();
    App.Tap("DeleteButton");
    App.Tap("ConfirmButton");
    WaitFor("Delete Failed");
    EXPECT_FALSE(App.Logged.TakeErrors().empty());
    EXPECT_NE(Grid().GetSelected(), nullptr);

    Backend.Start();
    App.Tap("Retry");
    // The dialog gives way before the retry's own progress shows, so the result is what to wait for.
    WaitFor("Nothing here yet");
    EXPECT_TRUE(Cells().empty());
    Look("library-empty");
}

TEST_F(MediaLibrary, AFailedLoadIsNotTakenForAnEmptyLibrary) {
    AddImages(1);
    Backend.Kill();
    OpenLibrary(ContentType::Image);
    WaitFor("Try Again");
    EXPECT_FALSE(App.Logged.TakeErrors().empty());
    EXPECT_FALSE(App.Sees("Nothing here yet"));
    Look("library-failed");

    Backend.Start();
    App.Tap("Try Again");
    EXPECT_EQ(Cells().size(), 1);
    EXPECT_FALSE(App.Sees("Try Again"));
}

}  // namespace

}  // namespace kestu::test
