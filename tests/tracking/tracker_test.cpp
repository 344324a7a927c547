/*
 * Tests the tracker on pictures whose true place is known, first pasted by hand and then filmed on
 * the simulated desk. `Search` is tried without an earlier sighting, `Follow` after one, and
 * `Track` as the general entry. Besides accuracy, the tests cover spoiled frames, frames without
 * the print, a wrong field of view and pictures unfit for tracking.
 */
#include "tracking/tracker.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tracking/scenery.h"

namespace kestu::tracking {
namespace {

// Members are initialised in this order, and the desk and the tracker are both made from the
// picture, so it must stay first.
class TrackerTest : public testing::Test {
protected:
    const Image _picture = Discs(1);
    const SimulatedDesk _desk{_picture};
    Tracker _tracker{_picture};
};

// Pasted rather than filmed, so that the conventions are checked against nothing that shares the tracker's geometry.
TEST_F(TrackerTest, GivesCornersAtPixelEdgesAndALeftHandedPoseInPrintWidths) {
    Frame frame{.Pixels = Image(640, 480), .FieldOfView = 90};
    // The print of 400 by 300 pixels fills columns 200 to 599 and rows 10 to 309.
    for (int y = 0; y < 300; ++y) std::ranges::copy(_picture.Row(y), &frame.Pixels.Row(y + 10)[200 * Image::kChannels]);

    const auto seen = _tracker.Track(frame);

    ASSERT_TRUE(seen);
    // Whole coordinates are the centres of pixels, so the print's edges lie half a pixel outside
    // its first and last ones.
    const std::array<Point, 4> corners{{{199.5, 9.5}, {599.5, 9.5}, {599.5, 309.5}, {199.5, 309.5}}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        EXPECT_NEAR(seen->Corners[i].X, corners[i].X, 0.15);
        EXPECT_NEAR(seen->Corners[i].Y, corners[i].Y, 0.15);
    }
    // Its centre is 80 pixels right of the middle and 80 above it, and the focal length is 320.
    EXPECT_NEAR(seen->Print.Position.X, 80. / 400, 0.002);
    // Positions are in widths of the print, so pixels are divided by 400, which gives 0.2 across,
    // 0.2 up and 0.8 away.
    EXPECT_NEAR(seen->Print.Position.Y, 80. / 400, 0.002);
    EXPECT_NEAR(seen->Print.Position.Z, 320. / 400, 0.002);
    EXPECT_NEAR(seen->Print.Right.X, 1, 0.001);
    // The print's up is the normal of its face, pointing back at the camera, while its forward
    // runs towards the top edge of the picture.
    EXPECT_NEAR(seen->Print.Up.Z, -1, 0.001);
    EXPECT_NEAR(seen->Print.Forward.Y, 1, 0.001);
}

TEST_F(TrackerTest, FindsThePrintFromAnySideAndDistance) {
    for (const Viewpoint& viewpoint : {Viewpoint{.Heading = 130, .Tilt = 60},
                                       {.X = 0.8, .Distance = 4, .Heading = -70},
                                       {.X = 0.3, .Z = 0.2, .Distance = 0.5}}) {
        SCOPED_TRACE(viewpoint.Distance);
        const Frame frame = Film(_desk, viewpoint);
        // `Search` rather than `Follow`, so that no view gets help from the one before it.
        ExpectTruePose(_tracker.Search(frame), frame);
    }
}

// Straight above a distant print, its two possible poses meet; afterwards only perspective tells them apart.
TEST_F(TrackerTest, FollowsOverTheTopWithoutFlipping) {
    ASSERT_TRUE(_tracker.Track(Film(_desk, {.Distance = 3, .Tilt = 30})));
    for (int step = 0; step < 10; ++step) {
        SCOPED_TRACE(step);
        // The tilt runs from 24 down to -30 and is 0 at step 4, while the heading turns by 3 a
        // step.
        const Frame frame = Film(_desk, {.Distance = 3, .Heading = 3. * step, .Tilt = 24. - 6 * step}, step);
        ExpectTruePose(_tracker.Follow(frame), frame);
    }
}

TEST_F(TrackerTest, HoldsOnWhenPartlyCoveredDimOrShaken) {
    // Lambdas without captures convert to plain function pointers, so that they fit in a table.
    const std::pair<const char*, void (*)(Image&)> mishaps[] = {
        {"covered", [](Image& image) { FillRect(image, 150, 0, 130, 360, 90); }},
        {"dim",
         [](Image& image) {
             for (std::uint8_t& byte : image.Bytes()) byte /= 5;
         }},
        {"shaken",
         [](Image& image) {
             // The sums must read unblurred neighbours, so they come from a copy.
             const Image sharp = image;
             // Stepping by whole pixels averages one channel over 8 pixels on each side and the
             // pixel itself, 17 in all, along the row.
             constexpr std::size_t kReach = 8 * Image::kChannels;
             for (std::size_t i = kReach; i + kReach < sharp.Bytes().size(); ++i) {
                 int sum = 0;
                 for (std::size_t j = i - kReach; j <= i + kReach; j += Image::kChannels) sum += sharp.Bytes()[j];
                 image.Bytes()[i] = sum / 17;
             }
         }},
    };
    ASSERT_TRUE(_tracker.Track(Film(_desk, {})));
    Viewpoint viewpoint;
    for (const auto& [name, spoil] : mishaps) {
        SCOPED_TRACE(name);
        // The print also moves a little each time, so repeating the last pose would not do.
        viewpoint.Move(0.02, 0.01);
        Frame frame = Film(_desk, viewpoint);
        spoil(frame.Pixels);
        ExpectTruePose(_tracker.Follow(frame), frame);
    }
}

TEST_F(TrackerTest, GivesNoPoseWithoutThePrintAndHasItBackAtOnce) {
    ASSERT_TRUE(_tracker.Track(Film(_desk, {.Distance = 2})));

    EXPECT_FALSE(_tracker.Track(Film(SimulatedDesk(Discs(2)), {.Distance = 2}))) << "another print in its place";
    EXPECT_FALSE(_tracker.Track(Film(_desk, {.X = 5}))) << "bare desk";
    // Includes an image with no pixels and ones too small to hold any detail.
    for (const Image& blank : {Image(480, 360), Image(1, 1), Image(3000, 2), Image()}) {
        EXPECT_FALSE(_tracker.Track({.Pixels = blank}));
    }

    const Frame back = Film(_desk, {.X = -0.5, .Z = 0.1, .Distance = 2});
    // The print is now elsewhere than where it was last seen, and the frames since then did not
    // show it.
    ExpectTruePose(_tracker.Follow(back), back);
}

TEST_F(TrackerTest, StaysOnThePrintWhenTheFieldOfViewIsWrong) {
    Frame frame = Film(_desk, {.Heading = 20, .Tilt = 50});
    const auto right = _tracker.Track(frame);
    frame.FieldOfView = 75;
    const auto wrong = _tracker.Track(frame);

    ASSERT_TRUE(right && wrong);
    // Corners are points in the image, so they should hardly depend on the field of view. The pose
    // does depend on it and is not compared.
    for (std::size_t i = 0; i < right->Corners.size(); ++i) {
        EXPECT_LT(std::hypot(wrong->Corners[i].X - right->Corners[i].X, wrong->Corners[i].Y - right->Corners[i].Y),
                  0.5);
    }
}

TEST_F(TrackerTest, RefusesTinyPicturesAndNeverSeesABlankOne) {
    // The last has plenty of pixels but is too narrow.
    for (const Image& picture : {Image(), Image(1, 1), Image(4000, 40)})
        EXPECT_THROW(Tracker{picture}, UnusablePicture);
    // Large enough to be accepted, but without detail. It must not be reported even where the desk
    // shows this very picture.
    const Image blank(200, 150);
    EXPECT_FALSE(Tracker(blank).Track(Film(SimulatedDesk(blank), {})));
}

}  // namespace
}  // namespace kestu::tracking
