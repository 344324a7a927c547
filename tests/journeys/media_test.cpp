/*
 * Drives the media library, the history and the likes as one signed-in user, and checks what the
 * backend stored as well as what the screen shows. The parts run in order on the same account: the
 * video part counts on the image chosen before it, since the user's Chosen list keeps growing. The
 * last part adds its own scenes and listens for the requests that open them.
 */
#include <fstream>

#include "account/api/user_service.h"
#include "ar/api/ar_window_properties.h"
#include "engine/base/files.h"
#include "engine/canvas/label.h"
#include "engine/media/video_file.h"
#include "screens/signed_in.h"
#include "support/test_video.h"

namespace kestu::test {
namespace {

using content::ContentType;

void Upload(SignedIn& user, const std::filesystem::path& file) {
    user.App.Tap("UploadTab");
    PickFile(user.App, "From Device", file);
}

void UploadChooseAndDeleteImages(SignedIn& user) {
    Driver& app = user.App;
    user.OpenLibrary(ContentType::Image);
    app.SaveScreenshot("library-loading");
    EXPECT_TRUE(user.Cells().empty());
    user.Look("library-empty");
    app.Tap("UploadTab");
    user.Look("library-upload");

    Upload(user, Saved(Quadrants(1500), user.Files / "photo.jpg"));
    ASSERT_EQ(user.Cells().size(), 1);
    const auto photo = user.Cells()[0]->Content();
    EXPECT_EQ(InspectImage(user.Download(photo->Path)).Format, ImageFormat::Jpeg);
    EXPECT_EQ(InspectImage(user.Download(photo->Path)).Width, 1024);

    Bitmap logo = Quadrants(300);
    // The first 50 rows become partly transparent. The comparison further down is exact, so it
    // fails if storing the logo drops the alpha, rescales it or compresses with loss.
    std::ranges::fill(logo.Pixels().first(300 * 50), Pixel{0, 255, 0, 100});
    Upload(user, Saved(logo, user.Files / "logo.png"));
    auto cells = user.Cells();
    ASSERT_EQ(cells.size(), 2);
    // The order of the cells is not taken for granted; from here on the logo is first and the
    // photo, which gets deleted, second.
    if (cells[0]->Content()->Id == photo->Id) std::swap(cells[0], cells[1]);
    const auto png = cells[0]->Content();
    EXPECT_TRUE(DecodeImage(user.Download(png->Path)) == logo);

    user.Tap(*cells[1]);
    user.Look("library-full");
    for (const auto& cell : cells) {
        const Vector2Int topLeft = cell->GetRect().ToWorld({25, -25, 0});
        EXPECT_THAT(app.Screenshot().At(topLeft.x, topLeft.y), LooksLike(kBluePixel)) << "its thumbnail";
    }
    app.Tap("DeleteButton");
    app.Tap("ConfirmButton");
    ASSERT_EQ(user.Cells().size(), 1);
    EXPECT_FALSE(app.Get<Selectable>("ChooseButton").IsInteractable());
    EXPECT_EQ(app.Await(user.Service<content::IContentService>().GetAll()).size(), 1);

    user.Tap(*user.Cells()[0]);
    app.Tap("Choose");
    ASSERT_EQ(user.Chosen.size(), 1);
    EXPECT_EQ(user.Chosen[0]->Id, png->Id);
    EXPECT_FALSE(app.Find("MediaLibraryWindow").IsActive());
}

void UploadChooseAndDeleteAVideo(SignedIn& user) {
    Driver& app = user.App;
    const auto clip = user.Files / "clip.mp4";
    WriteTestVideo(clip, {.Size = {1920, 1080}, .Seconds = 0.5});
    // Read before the upload, to show afterwards that optimising the video left the user's own
    // file unchanged.
    const auto original = ReadWholeFile(clip);

    user.OpenLibrary(ContentType::Video);
    Upload(user, clip);
    EXPECT_EQ(app.Get<Label>("ProgressDialogWindow/Title").Text(), "Optimising Video");
    ASSERT_EQ(user.Cells().size(), 1) << "the image is not listed";
    EXPECT_TRUE(ReadWholeFile(clip) == original);

    const auto item = user.Cells()[0]->Content();
    // The temporary stream is closed at the end of this statement, so the file is complete when it
    // is read back.
    std::ofstream(user.Files / "stored.mp4") << user.Download(item->Path);
    const VideoProperties stored = ReadVideoProperties(user.Files / "stored.mp4");
    EXPECT_EQ(std::tuple(stored.VideoCodec, stored.Width, stored.Height, stored.SoundCodec),
              std::tuple("h264", 1280, 720, "aac"));
    const Bitmap thumbnail = DecodeImage(user.Download(item->ThumbnailPath));
    EXPECT_EQ(SizeOf(thumbnail), Vector2Int(256));
    EXPECT_LT(Difference(thumbnail.At(30, 220), kRedPixel), 40);

    user.Tap(*user.Cells()[0]);
    app.Tap("Choose");
    EXPECT_EQ(user.Chosen.back(), item);

    user.OpenLibrary(ContentType::Video);
    user.Tap(*user.Cells().at(0));
    app.Tap("DeleteButton");
    app.Tap("ConfirmButton");
    EXPECT_TRUE(user.Cells().empty());
    app.Back();
    // The image from the earlier part, this video, and null for leaving the library without a
    // choice; deleting adds nothing.
    EXPECT_THAT(user.Chosen, testing::ElementsAre(testing::NotNull(), item, nullptr));
}

void OpenFromHistoryAndLikes(SignedIn& user) {
    Driver& app = user.App;
    app.Tap("HistoryButton");
    app.SaveScreenshot("history-loading");
    user.WaitFor("Nothing viewed yet");
    user.Look("history-empty");
    app.Tap("LikesButton");
    user.WaitFor("No likes yet");
    user.Look("likes-empty");

    const auto viewed = user.AddScene("Only viewed", Quadrants(500));
    const auto liked = user.AddScene("Liked as well", Bitmap(500, 500, kGreenPixel));
    auto& account = user.Service<account::IUserService>();
    // Both are viewed but only one is liked, so the likes page must differ from the history.
    for (const auto& scene : {viewed, liked}) app.Await(account.AddHistory(scene->TriggerId));
    app.Await(account.AddLike(liked->TriggerId));

    const auto opened = std::make_shared<std::vector<std::string>>();
    // The listener is not removed here and may be called after this function returns, so it holds
    // a share of the list instead of a reference to a local.
    core::Signals::Get<core::ViewRequestSignal>().AddListener(
        {nullptr, [opened](const core::ViewRequest& request) {
             // Other view requests can come through the same signal; the cast gives null for those
             // and they are skipped.
             if (const auto* ar = dynamic_cast<ar::ARWindowProperties*>(request.Properties.get()))
                 opened->push_back(ar->Referrer + " " + ar->TriggerId);
         }});

    app.Tap("HistoryButton");
    user.WaitFor("Liked as well");
    user.Look("history-full");
    app.Tap("Only viewed");
    app.Wait(1);
    app.Tap("LikesButton");
    user.WaitFor("Liked as well");
    user.Look("likes-full");
    EXPECT_FALSE(app.Sees("Only viewed"));
    app.Tap("Liked as well");
    EXPECT_THAT(*opened, testing::ElementsAre("History " + viewed->TriggerId, "Likes " + liked->TriggerId));
    EXPECT_TRUE(app.Find("ARWindow").IsActive());
}

TEST(Journeys, Media) {
    SignedIn user;
    // An ASSERT inside a helper only leaves that helper; this stops the test too. The last part
    // has only EXPECT checks and needs no such wrapper.
    ASSERT_NO_FATAL_FAILURE(UploadChooseAndDeleteImages(user));
    ASSERT_NO_FATAL_FAILURE(UploadChooseAndDeleteAVideo(user));
    OpenFromHistoryAndLikes(user);
}

}  // namespace

}  // namespace kestu::test
