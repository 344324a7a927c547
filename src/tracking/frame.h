#pragma once

#include <array>
#include <optional>

#include "tracking/image.h"

// Space is left-handed and measured in widths of the print.
//   Camera space: the origin is the lens; x is right, y is up, z is the way the camera looks.
//   Print space:  the origin is the print's centre; x is right, y rises out of the paper, z points to its top edge.
//   Frame pixels: x is right, y is DOWN, and whole numbers are pixel centres, so (0, 0) is the top left pixel's.
// The camera is a pinhole with square pixels whose axis goes through the middle of the frame.

namespace kestu::tracking {

struct Point {
    double X = 0, Y = 0;
};

struct Vector {
    double X = 0, Y = 0, Z = 0;
};

/// One space as seen from another: its origin and its unit axes, which are the columns of its rotation matrix.
struct Pose {
    Vector Position;
    Vector Right{1, 0, 0};
    Vector Up{0, 1, 0};
    Vector Forward{0, 0, 1};
};

struct Frame {
    Image Pixels;
    /// From the left edge to the right one, in degrees. The default suits most webcams. Whatever is given the frame
    /// throws std::invalid_argument unless this lies between 0 and 180.
    double FieldOfView = 60;
    /// The camera in the world, if its source knows that. The tracker never reads it.
    std::optional<Pose> DevicePose;
};

/// The print, as seen in one frame.
struct Sighting {
    /// Print space in camera space.
    Pose Print;
    /// Top left, top right, bottom right and bottom left, in frame pixels. They may lie outside the frame.
    std::array<Point, 4> Corners;
};

}  // namespace kestu::tracking
