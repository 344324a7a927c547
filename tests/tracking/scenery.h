#pragma once

#include "tracking/simulated_desk.h"

namespace kestu::tracking {

/// Overlapping coloured discs; another seed gives an unrelated picture.
Image Discs(unsigned seed, int width = 400, int height = 300);

void FillRect(Image& image, int left, int top, int width, int height, std::uint8_t grey);

/// A small frame, to keep the tests quick.
Frame Film(const SimulatedDesk& desk, const Viewpoint& viewpoint, unsigned number = 0);

/// Expects the print where the frame's device pose puts it, to within 1 degree and 1% of its distance.
void ExpectTruePose(const std::optional<Sighting>& seen, const Frame& frame);

}  // namespace kestu::tracking
