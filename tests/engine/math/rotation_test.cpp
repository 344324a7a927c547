/*
 * Pins down the conventions of the rotation functions: the order and direction of Euler turns, the
 * range in which angles are read back, and looking along the up axis. SmoothDamp is run over many
 * frames, with its velocity carried from call to call.
 */
#include "engine/math/rotation.h"

#include "support/pixels.h"

namespace kestu::test {
namespace {

TEST(Rotation, EulerAnglesApplyZThenXThenY) {
    EXPECT_THAT(FromEuler({0, 0, 90}) * kRight, IsNear(kUp));
    EXPECT_THAT(FromEuler({90, 0, 0}) * kUp, IsNear(kForward));
    EXPECT_THAT(FromEuler({0, 90, 0}) * kForward, IsNear(kRight));
    EXPECT_THAT(FromEuler({90, 90, 90}) * kRight, IsNear(kRight)) << "right, up, forward, right";
}

TEST(Rotation, EulerAnglesReadBackWithinAFullCircle) {
    // With X at 90, Y and Z turn about the same axis, so only their difference is left: 50 - 20 =
    // 30, with Z read as 0. A turn of 180 about X reads back as the equal turn about Y and Z.
    const std::pair<Vector3, Vector3> cases[] = {
        {{10, 20, 30}, {10, 20, 30}}, {{0, 0, -90}, {0, 0, 270}},  {{-30, 400, 360}, {330, 40, 0}},
        {{90, 0, 0}, {90, 0, 0}},     {{90, 50, 20}, {90, 30, 0}}, {{180, 0, 0}, {0, 180, 180}},
    };
    for (const auto& [given, read] : cases) EXPECT_THAT(ToEuler(FromEuler(given)), IsNear(read));
}

TEST(Rotation, LookRotationCopesWithLookingStraightUp) {
    EXPECT_THAT(LookRotation({3, 0, 0}) * kUp, IsNear(kUp));
    // Straight up is parallel to the usual up vector, which then cannot settle the roll, so only
    // the direction is checked.
    for (const Vector3& forward : {kRight, kUp, -kForward})
        EXPECT_THAT(LookRotation(forward) * kForward, IsNear(forward));
}

TEST(SmoothDamp, ArrivesWithoutOvershootOrExceedingItsSpeed) {
    Vector3 position(10, 0, 0), velocity;
    for (int frame = 0; frame < 600; ++frame) {
        const float before = position.x;
        position = SmoothDamp(position, {}, velocity, 0.2f, 4, 0.01f);
        ASSERT_GE(position.x, 0);
        // At most 4 a second for 0.01 seconds is 0.04 a frame, and the 4.01 leaves room for
        // rounding.
        ASSERT_LE(before - position.x, 4.01f * 0.01f);
    }
    EXPECT_THAT(position, IsNear(Vector3()));
}

}  // namespace
}  // namespace kestu::test
