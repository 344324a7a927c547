/*
 * Supplies the tracking tests with pictures to recognise, frames of a simulated desk and a check
 * of the pose found. The check needs no stored numbers: it takes the device pose that the frame
 * carries, works out where the print must then appear to the camera, and compares.
 */
#include "tracking/scenery.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

namespace kestu::tracking {
namespace {

double Dot(Vector a, Vector b) {
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

double Apart(Vector a, Vector b) {
    return std::hypot(a.X - b.X, a.Y - b.Y, a.Z - b.Z);
}

}  // namespace

Image Discs(unsigned seed, int width, int height) {
    constexpr int kDiscs = 400;
    std::mt19937 random(seed);
    Image image(width, height);
    for (int disc = 0; disc < kDiscs; ++disc) {
        // Large ones first, so that there is detail of every size.
        const int radius = 3 + 600 / (disc + 6), cx = random() % width, cy = random() % height;
        const auto colour = random();
        for (int y = std::max(0, cy - radius); y < std::min(height, cy + radius); ++y) {
            // Half the disc's width in this row. `y` starts at `cy - radius` at the lowest, so the
            // root is not taken of a negative number.
            const int reach = static_cast<int>(std::sqrt(radius * radius - (y - cy) * (y - cy)));
            const auto row = image.Row(y);
            for (int x = std::max(0, cx - reach); x < std::min(width, cx + reach); ++x) {
                // Each channel takes its own byte of the random number; the fourth channel is left
                // alone.
                for (int channel = 0; channel < 3; ++channel)
                    row[x * Image::kChannels + channel] = colour >> 8 * channel;
            }
        }
    }
    return image;
}

// Nothing is clipped, so the rectangle has to lie within the image.
void FillRect(Image& image, int left, int top, int width, int height, std::uint8_t grey) {
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x)
            std::ranges::fill(image.Row(y).subspan(x * Image::kChannels, 3), grey);
    }
}

Frame Film(const SimulatedDesk& desk, const Viewpoint& viewpoint, unsigned number) {
    return desk.Render(viewpoint, 480, 360, number);
}

void ExpectTruePose(const std::optional<Sighting>& seen, const Frame& frame) {
    // Leaves only this function on failure; the calling test goes on.
    ASSERT_TRUE(seen);
    const Pose& camera = frame.DevicePose.value();
    // Gives a direction on the desk by its shares along the camera's three axes.
    const auto inCameraSpace = [&](Vector v) {
        return Vector{Dot(v, camera.Right), Dot(v, camera.Up), Dot(v, camera.Forward)};
    };
    // The print lies at the origin, so the way from the camera to it is the camera's position
    // negated.
    const Vector centre = inCameraSpace({-camera.Position.X, -camera.Position.Y, -camera.Position.Z});
    EXPECT_LT(Apart(seen->Print.Position, centre), 0.01 * Apart(centre, {}));
    // The tips of two unit vectors at a small angle are about that angle apart in radians, so a
    // distance can be held against a degree.
    constexpr double kDegree = std::numbers::pi / 180;
    EXPECT_LT(Apart(seen->Print.Right, inCameraSpace({1, 0, 0})), kDegree);
    EXPECT_LT(Apart(seen->Print.Up, inCameraSpace({0, 1, 0})), kDegree);
    EXPECT_LT(Apart(seen->Print.Forward, inCameraSpace({0, 0, 1})), kDegree);
}

}  // namespace kestu::tracking
