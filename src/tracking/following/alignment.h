#pragma once

#include "tracking/vision/frame_pyramid.h"
#include "tracking/vision/mipmap.h"

namespace kestu::tracking {

/// Where the print lies in a frame, and how well the frame bears that out.
struct Alignment {
    /// For choosing between alignments. Against clutter, fewer than one in a thousand gets as much as 0.5.
    double Merit() const { return Evidence * Share * Share; }
    /// Enough to go on with a print that was seen a frame ago.
    bool Holds() const { return Merit() >= 0.35 && Evidence >= 1; }
    /// Enough to say that this is the print, with nothing else to go by.
    bool Convinces() const { return Merit() >= 1.5 && Share >= 0.3; }
    /// So good that no other place is worth trying.
    bool IsBeyondDoubt() const { return Convinces() && Share >= 0.92; }

    Homography ToFrame;
    /// Of motion and focus, as a covariance in frame pixels.
    cv::Matx22d Blur;
    /// The part of the print's detail in view that was found in its place: 0 to 1.
    double Share = 0;
    /// How much was found, in patches that fix a point and do not overlap.
    double Evidence = 0;
};

/// Refines `guess`, which may be off by about a twentieth of the print's size, and the `blur` that is expected, by
/// aligning patches from coarse to fine.
Alignment Align(const Mipmap& print, const FramePyramid& frame, const Homography& guess, const cv::Matx22d& blur = {});

/// The same, but goes round again while more and more of the print comes right.
Alignment AlignRoughGuess(const Mipmap& print, const FramePyramid& frame, const Homography& guess,
                          const cv::Matx22d& blur = {});

}  // namespace kestu::tracking
