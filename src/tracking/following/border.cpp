#include "tracking/following/border.h"

#include <algorithm>
#include <optional>

namespace kestu::tracking {
namespace {

constexpr int kProbesPerSide = 16;
// In pixels: how far a probe looks to either side of the edge, and along it.
constexpr int kReach = 4;
constexpr int kHalfLength = 3;
// In grey levels over two pixels.
constexpr float kMinStep = 8;
// What lies beside the print is unknown and shifts its edge a little, so a probe counts for less than a good patch.
constexpr double kVarianceAcross = 0.2;
constexpr double kVarianceAlong = 1e6;
// About two thirds of a pixel.
constexpr double kEdgeMisfit = 2.5;

float Bilinear(const cv::Mat1b& level, cv::Vec2d at) {
    const int x = static_cast<int>(at[0]), y = static_cast<int>(at[1]);
    const auto inRow = [&](int row) { return level(row, x) + (level(row, x + 1) - level(row, x)) * (at[0] - x); };
    return static_cast<float>(inRow(y) + (inRow(y + 1) - inRow(y)) * (at[1] - y));
}

// How far along `across` the sharpest step in brightness is.
std::optional<double> Probe(const cv::Mat1b& level, const cv::Vec2d& centre, const cv::Vec2d& along,
                            const cv::Vec2d& across) {
    constexpr int kMargin = kReach + kHalfLength;
    if (!cv::Rect2d(kMargin, kMargin, level.cols - 2 * kMargin, level.rows - 2 * kMargin).contains(centre)) return {};
    std::array<float, 2 * kReach + 1> profile{};
    for (int i = -kReach; i <= kReach; ++i) {
        for (int j = -kHalfLength; j <= kHalfLength; ++j) {
            profile[i + kReach] += Bilinear(level, centre + across * i + along * j) / (2 * kHalfLength + 1);
        }
    }
    std::array<float, 2 * kReach - 1> steps;
    for (std::size_t i = 0; i < steps.size(); ++i) steps[i] = std::abs(profile[i + 2] - profile[i]);
    const auto peak = std::ranges::max_element(steps);
    if (*peak < kMinStep || peak == steps.begin() || peak == steps.end() - 1) return {};
    const double vertex = (peak[1] - peak[-1]) / (2 * (2 * *peak - peak[1] - peak[-1]));
    return static_cast<double>(peak - steps.begin() - (kReach - 1)) + vertex;
}

}  // namespace

std::vector<Observation> FindBorder(const cv::Mat1b& level, const Homography& toLevel, double height,
                                    const cv::Matx22d& blur) {
    const auto corners = CornersOf(height);
    std::vector<Observation> observations;
    for (std::size_t side = 0; side < corners.size(); ++side) {
        const cv::Vec2d& from = corners[side];
        const cv::Vec2d& to = corners[(side + 1) % corners.size()];
        const cv::Vec2d along = cv::normalize(Apply(toLevel, to) - Apply(toLevel, from)), across(along[1], -along[0]);
        const cv::Matx22d covariance =
            along * along.t() * kVarianceAlong + across * across.t() * (kVarianceAcross + across.dot(blur * across));
        for (int probe = 0; probe < kProbesPerSide; ++probe) {
            const cv::Vec2d onPrint = from + (to - from) * ((probe + 0.5) / kProbesPerSide);
            const cv::Vec2d expected = Apply(toLevel, onPrint);
            if (const auto offset = Probe(level, expected, along, across)) {
                observations.push_back({onPrint, expected + across * *offset, covariance});
            }
        }
    }
    return observations;
}

double BorderShare(const cv::Mat1b& level, const Homography& toLevel, double height) {
    const auto fits = [&](const Observation& edge) { return edge.Misfit(toLevel, 0) < kEdgeMisfit; };
    return static_cast<double>(std::ranges::count_if(FindBorder(level, toLevel, height, {}), fits)) /
           (4. * kProbesPerSide);
}

}  // namespace kestu::tracking
