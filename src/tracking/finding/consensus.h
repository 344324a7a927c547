#pragma once

#include <span>
#include <vector>

#include "tracking/finding/features.h"

namespace kestu::tracking {

/// A feature of the frame that looks like one of a print. Alone, it already says roughly how the print lies.
struct Pairing {
    Pairing(const Feature& onPrint, const Feature& inFrame, double weight);

    cv::Vec2d OnPrint;
    cv::Vec2d InFrame;
    /// From the print's plane to the frame, around this spot.
    cv::Matx22d Slope;
    /// How much more alike the two are than chance would have them: 0 to 1.
    double Weight;
};

/// A pairing, and the weight of all those that roughly agree with it.
struct Consensus {
    Pairing Seed;
    double Weight;
};

/// At most `count` that disagree with each other, weightiest first. A repeating pattern gives several good ones.
std::vector<Consensus> FindConsensus(std::vector<Pairing> pairings, int count);

/// Grows a homography from the seed, taking in more of the pairings as it gets better.
Homography GrowHomography(const Pairing& seed, std::span<const Pairing> pairings, const cv::Matx33d& lens);

/// The weight of the pairings that fit `h` closely.
double SupportFor(const Homography& h, std::span<const Pairing> pairings);

}  // namespace kestu::tracking
