#include "engine/math/rotation.h"

#include <cmath>

namespace kestu::inline engine {
namespace {

float FullCircleDegrees(double radians) {
    // A float quaternion is only good for about this much, and 359.99998 is a poor way to say 0.
    constexpr double kStepsPerDegree = 1e4;
    const double degrees = std::round(glm::degrees(radians) * kStepsPerDegree) / kStepsPerDegree;
    return static_cast<float>(std::fmod(degrees + 360, 360));
}

}  // namespace

Quaternion AngleAxis(float degrees, Vector3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quaternion FromEuler(Vector3 degrees) {
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vector3 ToEuler(Quaternion rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const double cosX = std::hypot(m[2][0], m[2][2]);
    const float x = FullCircleDegrees(std::atan2(-m[2][1], cosX));
    // Looking straight up or down, y and z turn about the same axis; y takes all of it.
    if (cosX < 1e-5) return {x, FullCircleDegrees(std::atan2(-m[0][2], m[0][0])), 0};
    return {x, FullCircleDegrees(std::atan2(m[2][0], m[2][2])), FullCircleDegrees(std::atan2(m[0][1], m[1][1]))};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    if (glm::length(forward) == 0) return {};
    forward = glm::normalize(forward);
    Vector3 right = glm::cross(up, forward);
    if (glm::length(right) < 1e-6f) right = glm::cross(std::abs(forward.z) < 0.9f ? kForward : kUp, forward);
    right = glm::normalize(right);
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

float DeltaAngle(float from, float to) {
    const float delta = std::remainder(to - from, 360.f);
    return delta == -180 ? 180 : delta;
}

}  // namespace kestu::inline engine
