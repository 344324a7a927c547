/*
 * Checks the simulated desk by itself, since the tracking tests take its frames and device poses
 * as the truth. Single pixels of rendered frames show which way the print lies, how fine detail is
 * filtered, how the noise repeats, and what happens at extreme views and picture shapes.
 */
#include "tracking/simulated_desk.h"

#include <gtest/gtest.h>

#include "tracking/scenery.h"

namespace kestu::tracking {
namespace {

// Rows count from the top. Channel 0 is red, 2 is blue and 3 is opacity.
int Channel(const Frame& frame, int x, int y, int channel = 0) {
    return frame.Pixels.Row(y)[x * Image::kChannels + channel];
}

// Red above, blue below, given lowest row first.
Image Flag() {
    constexpr int kSide = 8;
    std::vector<std::array<std::uint8_t, 4>> pixels(kSide * kSide, {255, 0, 0, 255});
    // The first half of the pixels is the four lowest rows, so this puts blue below.
    std::fill_n(pixels.begin(), kSide * kSide / 2, std::array<std::uint8_t, 4>{0, 0, 255, 255});
    return Image::FromBottomUp(kSide, kSide, std::as_bytes(std::span(pixels)));
}

TEST(SimulatedDeskTest, ShowsThePrintUprightInColourAndMovesAsTheUserAsks) {
    const SimulatedDesk desk(Flag());
    const auto isRed = [](const Frame& f, int x, int y) { return Channel(f, x, y) > 240 && Channel(f, x, y, 2) < 15; };
    const auto isBlue = [](const Frame& f, int x, int y) { return Channel(f, x, y) < 15 && Channel(f, x, y, 2) > 240; };
    Viewpoint viewpoint = desk.Overview(480, 360);

    const Frame upright = Film(desk, viewpoint);
    // The two points lie on either side of the middle row, 180.
    EXPECT_TRUE(isRed(upright, 240, 120) && isBlue(upright, 240, 250));
    EXPECT_FALSE(isRed(upright, 240, 10) || isBlue(upright, 240, 350)) << "there is desk around it";

    viewpoint.Orbit(90, -90);
    const Frame turned = Film(desk, viewpoint);
    // The halves now lie side by side, so the points share a row and differ in column, on either
    // side of 240.
    EXPECT_TRUE(isRed(turned, 170, 180) && isBlue(turned, 310, 180));

    viewpoint.Zoom(0.5);
    viewpoint.Move(0.4, 0.3);
    const Frame moved = Film(desk, viewpoint);
    // The points are 70 pixels apart instead of 140, to suit the print at half its size.
    EXPECT_TRUE(isRed(moved, 40, 300) && isBlue(moved, 110, 300)) << "the print went left and down";
}

TEST(SimulatedDeskTest, FineStripesTurnGreyFromAfarButForAFreshLittleNoise) {
    Image stripes(600, 600);
    // Two white rows in every four, so a well filtered view comes close to the mean of 127.5.
    for (int y = 0; y < 600; y += 4) FillRect(stripes, 0, y, 600, 2, 255);
    const SimulatedDesk desk(stripes);
    const Viewpoint grazing{.Distance = 1.5, .Heading = 10, .Tilt = 65};

    const Frame frame = Film(desk, grazing, 1);

    // Unfiltered, they would swing all the way from 0 to 255.
    for (int y = 150; y < 220; ++y) ASSERT_NEAR(Channel(frame, 240, y), 128, 32) << y;
    // The frame number settles the noise: the same number repeats it exactly, another changes it.
    EXPECT_TRUE(frame.Pixels == Film(desk, grazing, 1).Pixels);
    EXPECT_FALSE(frame.Pixels == Film(desk, grazing, 2).Pixels);
}

TEST(SimulatedDeskTest, StaysOpaqueAtTheLimitsOfViewAndPicture) {
    // A single pixel, and the thinnest shapes both ways.
    for (const Image& picture : {Image(1, 1), Image(3000, 1), Image(1, 3000)}) {
        const SimulatedDesk desk(picture);
        // Factors and angles far beyond any useful view, so that the viewpoint has to limit them
        // itself.
        for (double zoom : {1e9, 1e-9}) {
            Viewpoint viewpoint;
            viewpoint.Zoom(zoom);
            viewpoint.Orbit(1000, 1000);
            const Frame frame = desk.Render(viewpoint, 45, 99, 0);
            // The camera has to stay above the desk.
            EXPECT_GT(frame.DevicePose->Position.Y, 0);
            for (int y = 0; y < 99; ++y) ASSERT_EQ(Channel(frame, 44, y, 3), 255);
        }
    }
    EXPECT_THROW(SimulatedDesk{Image()}, std::invalid_argument);
}

}  // namespace
}  // namespace kestu::tracking
