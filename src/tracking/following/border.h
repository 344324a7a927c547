#pragma once

#include <vector>

#include "tracking/vision/homography_fit.h"

namespace kestu::tracking {

/// Where the print's edges are seen, within a few pixels of where `toLevel` expects them. Any rectangle has edges, so
/// they prove nothing alone, but they hold the corners of a picture whose detail is all in one place. `blur` is a
/// covariance.
std::vector<Observation> FindBorder(const cv::Mat1b& level, const Homography& toLevel, double height,
                                    const cv::Matx22d& blur);

/// How much of the print's outline shows as an edge just where `toLevel` puts it: 0 to 1.
double BorderShare(const cv::Mat1b& level, const Homography& toLevel, double height);

}  // namespace kestu::tracking
