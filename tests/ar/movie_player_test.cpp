/*
 * Plays a generated film in the full-screen movie window and checks its picture, its controls, its
 * end and its refusals. Time matters throughout: the controls vanish by themselves, the film
 * closes the window when it runs out, and another video stands still until then.
 */
#include "ar/movie/movie_player_window.h"
#include "engine/canvas/canvas_group.h"
#include "platform/user_folders.h"
#include "support/driver.h"
#include "support/pixels.h"
#include "support/test_video.h"

namespace kestu::test {
namespace {

using ar::MoviePlayerWindow;

class MoviePlayerTest : public testing::Test {
protected:
    MoviePlayerTest() { WriteTestVideo(File, {.Size = {320, 160}, .Seconds = 8, .FrameRate = 10, .Rotation = 180}); }

    bool IsOpen() const { return App.Find("MoviePlayerWindow").IsActive(); }

    Driver App{{.Scene = "/scenes/movie_player"}};
    std::string File = platform::UserFolders::Current().Cache / "movie.mp4";
    // Found through App, so App has to be declared above it.
    VideoPlayer& Player = App.Get<VideoPlayer>("MoviePlayerWindow");
};

TEST_F(MoviePlayerTest, PlaysUprightUnderItsControlsWhileOtherVideosWait) {
    VideoPlayer& other = *App.Build("VideoPlayer: {loop: true}").GetComponent<VideoPlayer>();
    other.SetUrl(File);
    other.Play();
    App.WaitUntil([&] { return other.Time() > 0; });
    // No frame may run between this and the call of Play, or the other video would move on and the
    // comparison below would fail.
    const double otherTime = other.Time();

    MoviePlayerWindow::Play(File);
    App.WaitUntil([&] { return App.Sees("0:01"); });
    EXPECT_TRUE(App.Sees("0:08"));
    App.SaveScreenshot("movie_player");
    const Bitmap screen = App.Screenshot();
    // On 360 by 640 the 2:1 film is 180 high and covers rows 230 to 410, so 235 is just inside it
    // and 225 just outside. Red in this corner shows that the stored half turn was applied.
    EXPECT_THAT(screen.At(355, 235), LooksLike(kRedPixel));
    EXPECT_THAT(screen.At(355, 225), LooksLike(kBlackPixel));

    App.WaitUntil([&] { return !App.Sees("0:08"); });
    App.Tap(App.PointOn("PlayPause"));
    EXPECT_TRUE(Player.IsPlaying()) << "The first tap only brings the controls back.";
    App.Tap("PlayPause");
    // 0.8 of 8 seconds is 6.4, shown as 0:06. It still says so 4 seconds later because the film is
    // paused.
    App.Tap(App.PointOn("SeekBar/Track", {0.8f, 0.5f}));
    App.Wait(4);
    EXPECT_TRUE(App.Sees("0:06"));
    EXPECT_EQ(other.Time(), otherTime);

    App.Tap("PlayPause");
    // The remaining 1.6 seconds run out and the window closes itself, which lets the other video
    // go on.
    App.WaitUntil([&] { return !IsOpen(); });
    App.WaitUntil([&] { return other.Time() != otherTime; });
}

TEST_F(MoviePlayerTest, SaysWhatItCannotPlayAndCanAlwaysBeLeft) {
    MoviePlayerWindow::Play("file://" + File);
    App.WaitUntil([&] { return App.Sees("This video cannot be played."); });
    App.SaveScreenshot("movie_player_failure");
    App.Tap("CloseMovie");
    EXPECT_FALSE(IsOpen());

    MoviePlayerWindow::Play(File);
    App.WaitUntil([&] { return Player.IsPlaying(); });
    EXPECT_FALSE(App.Sees("This video cannot be played."));
    App.Back();
    EXPECT_FALSE(IsOpen() || Player.IsPlaying());
}

}  // namespace

}  // namespace kestu::test
