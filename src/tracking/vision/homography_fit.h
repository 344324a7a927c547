#pragma once

#include <span>

#include "tracking/vision/homography.h"

namespace kestu::tracking {

/// Where a point of the print was seen.
struct Observation {
    cv::Vec2d OnPrint;
    cv::Vec2d InFrame;
    /// Of InFrame. A patch on an edge is long along that edge, and so still counts for what it does know.
    cv::Matx22d Covariance;

    /// The squared distance from where `h` puts the point, in standard deviations, allowing `slack` more pixels.
    double Misfit(const Homography& h, double slack) const;
};

/// How far, in frame pixels, a true observation may be from the homography at the start of a fit, and at its end.
struct Slack {
    double First;
    double Last;
};

/// The homography near `start` that most observations agree on. It is that of a rigid print seen through `lens`,
/// unless they clearly say otherwise, as they do when the field of view is wrong. What they leave open stays as it was.
Homography FitHomography(std::span<const Observation> observations, const Homography& start, const cv::Matx33d& lens,
                         Slack slack);

}  // namespace kestu::tracking
