/*
 * Tests the simulated camera: the frames it makes from a picture on a desk, from a video or from a
 * source that cannot be read, and how the mouse moves the viewpoint. Frames belong to the engine's
 * present time, so a test has to step or wait with App before it can expect a new one.
 */
#include <fstream>

#include <SDL.h>

#include "engine/image/codec.h"
#include "platform/camera/device_camera.h"
#include "platform/camera/images.h"
#include "support/driver.h"
#include "support/pixels.h"
#include "support/temporary_folder.h"
#include "support/test_video.h"

namespace kestu::test {
namespace {

using namespace platform;
using namespace testing;

class CameraTest : public Test {
protected:
    /// The frame for the engine's present time.
    std::shared_ptr<const tracking::Frame> Film() {
        // The first call sets the work for the present time going, and its own result may be
        // older; the second collects the finished frame.
        Feed->Latest();
        Feed->WaitUntilIdle();
        return Feed->Latest();
    }

    Driver App{{.Scene = ""}};
    TemporaryFolder Folder;
    DeviceCamera& Lens = DeviceCamera::Current();
    // Opened through Lens, so it must come after it; as the last member it is released first,
    // while App still exists.
    std::shared_ptr<CameraFeed> Feed = Lens.Open();
};

TEST_F(CameraTest, FilmsAPictureAsAPrintOnTheDeskFromWhereTheUserIs) {
    const auto isWood = [](Pixel pixel) { return pixel.R > pixel.G && pixel.G > pixel.B && pixel.B > 40; };
    EXPECT_TRUE(isWood(ToBitmap(Film()->Pixels).At(300, 600)));

    SaveImage(Quadrants(64), Folder / "print.png");
    Lens.SetSource(Folder / "print.png");
    const auto first = Film();
    Bitmap view = ToBitmap(first->Pixels);
    ASSERT_EQ(Vector2Int(view.Width(), view.Height()), Vector2Int(720, 1280));
    EXPECT_LT(Difference(view.At(260, 540), kRedPixel), 50);
    EXPECT_TRUE(isWood(view.At(20, 640)));
    // The engine's time has not moved, so the very same frame comes back.
    EXPECT_EQ(Film(), first);

    Lens.SetViewpoint({.Distance = 2, .Heading = 180, .Tilt = 0});
    App.Step(2);
    view = ToBitmap(Film()->Pixels);
    // Half a turn mirrors the red point through the middle (360, 640): 720 - 260 = 460 and 1280 -
    // 540 = 740.
    EXPECT_LT(Difference(view.At(460, 740), kRedPixel), 50);
    EXPECT_DOUBLE_EQ(Film()->DevicePose.value().Position.Y, 2);
}

TEST_F(CameraTest, TheMouseMovesOverTheDeskOnlyWhileItIsFilmed) {
    const auto send = [&](SDL_Event event) {
        SDL_PushEvent(&event);
        App.Step();
    };
    const tracking::Viewpoint before = Lens.Viewpoint();
    send({.motion = {.type = SDL_MOUSEMOTION, .state = SDL_BUTTON_LMASK, .xrel = 50}});
    send({.motion = {.type = SDL_MOUSEMOTION, .state = SDL_BUTTON_MMASK, .xrel = 50}});
    send({.motion = {.type = SDL_MOUSEMOTION, .state = SDL_BUTTON_RMASK, .xrel = 90, .yrel = -30}});
    send({.wheel = {.type = SDL_MOUSEWHEEL, .preciseY = 1}});
    // The right button turns by a third of a degree per pixel: 90 gives the heading 30, and -30
    // adds 10 to the tilt.
    EXPECT_THAT(Lens.Viewpoint(),
                FieldsAre(Lt(0), 0, Lt(before.Distance), DoubleNear(30, 0.01), DoubleNear(before.Tilt + 10, 0.01)));

    Feed.reset();
    send({.motion = {.type = SDL_MOUSEMOTION, .state = SDL_BUTTON_RMASK, .xrel = 90}});
    // Had the drag counted, this would be 60.
    EXPECT_NEAR(Lens.Viewpoint().Heading, 30, 0.01);
}

TEST_F(CameraTest, PlaysAVideoAtItsOwnPaceOverAndOver) {
    WriteTestVideo(Folder / "clip.mp4", {.Seconds = 0.5, .FrameRate = 10});
    Lens.SetSource(Folder / "clip.mp4");
    std::vector<int> shown;
    // Half a second at 10 frames a second is 5 frames, so 12 samples a tenth apart run through
    // twice and begin a third time.
    for (int tenth = 0; tenth < 12; ++tenth, App.Wait(0.1f)) shown.push_back(FrameNumberOf(ToBitmap(Film()->Pixels)));
    EXPECT_THAT(shown, ElementsAre(0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1));
    EXPECT_FALSE(Lens.IsDesk() || Film()->DevicePose);
}

TEST_F(CameraTest, ReportsWhatIsNoCameraAndTriesAgainWhenOpenedAnew) {
    std::ofstream(Folder / "notes.txt") << "Not a film.";
    std::ofstream(Folder / "cut.png") << EncodePng(Quadrants(64)).substr(0, 60);
    for (const std::filesystem::path& source :
         std::initializer_list<std::filesystem::path>{"/dev/video99", "/dev/null", Folder / "notes.txt",
                                                      Folder / "cut.png", Folder.Path(), Folder / "late.mp4"}) {
        SCOPED_TRACE(source);
        Lens.SetSource(source);
        EXPECT_EQ(Film(), nullptr);
        EXPECT_THAT(Feed->Failure(), Optional(FieldsAre(CameraFailure::Kind::Unavailable, Not(IsEmpty()))));
    }
    // The same path failed a moment ago, so opening anew must not hold on to that failure.
    WriteTestVideo(Folder / "late.mp4");
    Feed = Lens.Open();
    EXPECT_NE(Film(), nullptr);
}

}  // namespace

}  // namespace kestu::test
