#include "tracking/vision/mipmap.h"

#include <algorithm>
#include <numbers>

#include <opencv2/imgproc.hpp>

#include "tracking/vision/spread.h"

namespace kestu::tracking {
namespace {

constexpr int kSmallestSide = 4;
// What shrinking and bilinear sampling blur by between them, in square texels.
constexpr double kTexelVariance = 0.4;
// Taps further apart than this, in texels, would show as separate copies.
constexpr double kTapSpacing = 1.6;

// Of a row of taps that are 1 apart.
double RowVariance(int taps) {
    return (taps * taps - 1) / 12.;
}

}  // namespace

Mipmap::Mipmap(const cv::Mat& picture, cv::Size2d extent) : _height(extent.height) {
    for (cv::Mat texels = picture;;) {
        _levels.push_back(
            {texels, PlaneToPixels(texels.size(), extent.height / extent.width) * Scaling(1 / extent.width)});
        const cv::Size next = cv::Size2d(texels.size()) / std::numbers::sqrt2;
        if (std::min(next.width, next.height) < kSmallestSide) break;
        cv::Mat smaller;
        cv::resize(texels, smaller, next, 0, 0, cv::INTER_AREA);
        texels = smaller;
    }
}

Mipmap::Footprint Mipmap::FootprintOf(const cv::Matx22d& onPlane, int maxTaps) const {
    const Spread spread(onPlane);
    const auto densityOf = [](const Level& level) { return level.FromPlane(0, 0); };

    // The level blurs as much as the narrow axis asks for, and a row of taps does the rest along the wide one.
    const double mostStretch = 1 + RowVariance(maxTaps) * kTapSpacing * kTapSpacing / kTexelVariance;
    const double narrow = std::max(spread.Minor, spread.Major / mostStretch);
    const double halfSteps = std::log2(narrow * std::pow(densityOf(Finest()), 2) / kTexelVariance);
    const Level& level = _levels[cvRound(std::clamp(halfSteps, 0., static_cast<double>(_levels.size()) - 1.))];

    const double missing = spread.Major * std::pow(densityOf(level), 2) - kTexelVariance;
    if (missing < kTexelVariance / 2 || maxTaps == 1) return {level, 1, {}};
    int taps = 2;
    while (taps < maxTaps && RowVariance(taps) * kTapSpacing * kTapSpacing < missing) ++taps;
    return {level, taps, spread.Axis * std::sqrt(missing / RowVariance(taps))};
}

}  // namespace kestu::tracking
