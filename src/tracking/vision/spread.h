#pragma once

#include <opencv2/core.hpp>

namespace kestu::tracking {

/// A symmetric 2 x 2 matrix, such as a covariance, by its principal axes.
struct Spread {
    explicit Spread(const cv::Matx22d& m) {
        const double mean = (m(0, 0) + m(1, 1)) / 2, half = (m(0, 0) - m(1, 1)) / 2;
        const double radius = std::sqrt(half * half + m(0, 1) * m(0, 1));
        Major = mean + radius;
        Minor = mean - radius;
        const cv::Vec2d axis = half > 0 ? cv::Vec2d(half + radius, m(0, 1)) : cv::Vec2d(m(0, 1), radius - half);
        if (const double length = std::sqrt(axis.dot(axis)); length > 0) Axis = axis / length;
    }

    cv::Matx22d Matrix() const { return Axis * Axis.t() * (Major - Minor) + cv::Matx22d::eye() * Minor; }

    double Major;
    double Minor;
    /// The unit vector along Major.
    cv::Vec2d Axis{1, 0};
};

}  // namespace kestu::tracking
