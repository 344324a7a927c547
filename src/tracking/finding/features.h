#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <opencv2/core/hal/intrin.hpp>

#include "tracking/vision/homography.h"

namespace kestu::tracking {

using Descriptor = std::array<std::uint8_t, 128>;

/// The sum of absolute differences. Inline, as a search compares about a thousand for each feature of a frame.
inline int Distance(const Descriptor& a, const Descriptor& b) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < a.size(); i += cv::v_uint8x16::nlanes) {
        sum += cv::v_reduce_sad(cv::v_load(a.data() + i), cv::v_load(b.data() + i));
    }
    return static_cast<int>(sum);
}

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
