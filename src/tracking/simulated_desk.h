#pragma once

#include <memory>

#include "tracking/frame.h"

namespace kestu::tracking {

/// Where someone holds the camera over the desk. The world is print space (see frame.h).
struct Viewpoint {
    /// One from which a frame of this size shows a whole print, that many widths high, with some desk around it.
    static Viewpoint Overview(double printHeight, int width, int height);

    /// Slides the camera sideways and up the view, parallel to the desk. 1 is the distance to the spot it looks at.
    void Move(double right, double up);
    /// Adds to Heading and Tilt, stopping short of the desk's surface.
    void Orbit(double heading, double tilt);
    /// Comes `factor` times closer, within reason.
    void Zoom(double factor);

    /// The camera in the world.
    Pose DevicePose() const;

    bool operator==(const Viewpoint&) const = default;

    /// The spot of the desk in the middle of the view.
    double X = 0, Z = 0;
    /// From that spot to the lens, in widths of the print.
    double Distance = 1.3;
    /// Degrees, clockwise from above. At 0 the print's top edge points up in the view.
    double Heading = 0;
    /// Degrees from looking straight down.
    double Tilt = 20;
};

/// A picture printed and laid on a wooden desk, filmed by a camera with the default field of view.
class SimulatedDesk {
public:
    /// With nothing on it.
    SimulatedDesk();
    /// Throws std::invalid_argument for an empty picture.
    explicit SimulatedDesk(const Image& picture);
    ~SimulatedDesk();

    /// One from which a frame of this size shows the whole print with some desk around it.
    Viewpoint Overview(int width, int height) const;

    /// The frame has its DevicePose set. `number` picks its sensor noise. Safe on any thread.
    Frame Render(const Viewpoint& viewpoint, int width, int height, unsigned number) const;

private:
    struct State;
    std::unique_ptr<const State> _state;
};

}  // namespace kestu::tracking
