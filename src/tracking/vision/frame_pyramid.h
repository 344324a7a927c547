#pragma once

#include <vector>

#include <opencv2/core.hpp>

namespace kestu::tracking {

/// A grey frame, halved again and again. Pixel (x, y) of level n lies at (x, y) * 2^n in the frame.
struct FramePyramid {
    /// Throws std::invalid_argument unless the field of view lies between 0 and 180 degrees.
    FramePyramid(const cv::Mat1b& grey, double fieldOfView);

    cv::Rect2f Bounds() const { return {{}, cv::Size2f(Levels.front().size())}; }
    /// The finest level at which `area` frame pixels come to no more than `pixels`, or else the coarsest there is.
    int LevelFor(double area, double pixels) const;

    std::vector<cv::Mat1b> Levels;
    cv::Matx33d Lens;
};

}  // namespace kestu::tracking
