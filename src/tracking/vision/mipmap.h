#pragma once

#include <vector>

#include "tracking/vision/homography.h"

namespace kestu::tracking {

/// A picture laid on the print's plane, at sizes half an octave apart, so that it can be drawn from any distance and
/// angle without aliasing.
class Mipmap {
public:
    struct Level {
        cv::Mat Texels;
        Homography FromPlane;
    };

    /// How to filter one pixel: average `Taps` bilinear samples of `Source`, `Step` texels apart.
    struct Footprint {
        const Level& Source;
        int Taps;
        cv::Vec2d Step;
    };

    /// The picture covers `extent` of the plane, around its origin.
    Mipmap(const cv::Mat& picture, cv::Size2d extent);

    double Height() const { return _height; }
    const Level& Finest() const { return _levels.front(); }

    /// For a pixel whose filter has the covariance `onPlane`.
    Footprint FootprintOf(const cv::Matx22d& onPlane, int maxTaps) const;

    /// The variance of a sharp pixel's filter, in square pixels.
    static constexpr double kPixelVariance = 0.3;

private:
    double _height;
    std::vector<Level> _levels;
};

}  // namespace kestu::tracking
