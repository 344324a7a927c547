#pragma once

#include <array>
#include <optional>

#include "tracking/vision/mipmap.h"

namespace kestu::tracking {

/// Sums up, over many patches, how much more blurred the frame is than they were drawn.
struct BlurEstimate {
    /// The covariance to add, in square pixels.
    cv::Matx22d Solve() const;

    cv::Matx33d Left;
    cv::Vec3d Right;
};

/// A small square of the print, drawn as the frame should show it. Everything is in pixels of one pyramid level, and
/// comparisons ignore brightness and contrast.
class Patch {
public:
    static constexpr int kSide = 12;
    /// From the top left pixel to the centre.
    static constexpr double kHalf = (kSide - 1) / 2.;
    using Values = std::array<float, std::size_t{kSide} * kSide>;

    struct Match {
        /// From where the patch was expected.
        cv::Vec2d Shift;
        cv::Matx22d Covariance;
        /// The frame's contrast over the print's.
        double Gain;
        Values Residual;
    };

    /// The patch whose top left pixel is `corner`, with the covariance `blur` added. Nothing where the print is flat.
    static std::optional<Patch> Draw(const Mipmap& print, const Homography& levelToPlane, cv::Point corner,
                                     const cv::Matx22d& blur);

    /// Tries every whole shift up to `radius`, then refines the best. Nothing if the frame looks different there.
    std::optional<Match> Find(const cv::Mat1b& level, int radius) const;

    void AddTo(BlurEstimate& estimate, const Match& match) const;

    /// How well it fixes a place both ways: from near 0 for a straight edge to 1 for a dot.
    double Roundness() const;

private:
    // One more pixel all round, for the derivatives.
    static constexpr int kCanvasSide = kSide + 2;

    Patch() = default;
    void Paint(const Mipmap& print, const Homography& levelToPlane, const cv::Matx22d& blur);
    void AddTap(const cv::Mat& texels, cv::Matx22f slope, cv::Vec2f origin, float weight);
    template <class Kernel>
    Values Filtered(Kernel kernel) const;
    template <class Kernel>
    Values Derivative(Kernel kernel) const;
    cv::Point BestWholeShift(const cv::Mat1b& level, int radius) const;

    cv::Point _corner;
    std::array<float, std::size_t{kCanvasSide} * kCanvasSide> _canvas{};
    float _contrast;
    Values _shape;  // zero mean, unit length
    Values _slopeX, _slopeY;
    cv::Matx22d _inverseStructure;
};

}  // namespace kestu::tracking
