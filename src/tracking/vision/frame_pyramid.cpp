/*
 * Halves a grey frame for as long as its shorter side stays at 24 pixels or more, and picks the
 * level that suits an area. A frame of 640 x 480 gets five levels, down to 40 x 30.
 */
#include "tracking/vision/frame_pyramid.h"

#include <opencv2/imgproc.hpp>

#include "tracking/vision/homography.h"

namespace kestu::tracking {

FramePyramid::FramePyramid(const cv::Mat1b& grey, double fieldOfView)
    : Levels{grey}, Lens(LensOf(grey.size(), fieldOfView)) {
    constexpr int kSmallestSide = 24;
    while (std::min(Levels.back().cols, Levels.back().rows) >= 2 * kSmallestSide) {
        cv::Mat1b half;
        cv::pyrDown(Levels.back(), half);
        Levels.push_back(half);
    }
}

int FramePyramid::LevelFor(double area, double pixels) const {
    int level = 0;
    // An area of 16000 with a limit of 1000 shrinks to 4000, then 1000, and so ends on level 2.
    for (; area > pixels && level + 1 < std::ssize(Levels); area /= 4) ++level;
    return level;
}

}  // namespace kestu::tracking
