#pragma once

#include <vector>

#include "tracking/vision/frame_pyramid.h"
#include "tracking/vision/mipmap.h"

namespace kestu::tracking {

/// Slides a thumbnail of the print, turned and sized as in `last`, over the whole frame, and gives the places where it
/// fits best, best first. Far quicker than a search by features, and untroubled by blur.
std::vector<Homography> SlideSearch(const Mipmap& print, const FramePyramid& frame, const Homography& last);

}  // namespace kestu::tracking
