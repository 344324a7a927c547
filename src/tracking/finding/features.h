#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tracking/vision/homography.h"

namespace kestu::tracking {

using Descriptor = std::array<std::uint8_t, 128>;

int Distance(const Descriptor& a, const Descriptor& b);

/// A spot that can be told again from another distance and angle.
struct Feature {
    cv::Vec2f At;
    /// The spot's size, direction and slant: what its own unit axes are, in the coordinates of At.
    cv::Matx22f Axes;
    Descriptor Looks;
};

/// At most `count` features from all over `pixels`, placed in other coordinates by the affine map `placement`.
std::vector<Feature> DetectFeatures(const cv::Mat1b& pixels, int count, const Homography& placement,
                                    const cv::Mat1b& mask = {});

/// A print's features on its plane, as seen from straight ahead.
std::vector<Feature> FrontFeatures(const cv::Mat1b& reference, double height);
/// The same as seen from several sides, since one feature bears only about 40 degrees of tilt.
std::vector<Feature> SlantedFeatures(const cv::Mat1b& reference, double height);

}  // namespace kestu::tracking
