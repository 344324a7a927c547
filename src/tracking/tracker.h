#pragma once

#include <memory>
#include <optional>

#include "tracking/frame.h"

namespace kestu::tracking {

/// Finds one printed picture in a camera's frames and follows it. Every sighting is measured afresh against the
/// picture, so it neither drifts nor lags. See frame.h for the coordinates, and TrackingWorker for use beside a UI.
class Tracker {
public:
    /// Takes about a tenth of a second. Throws UnusablePicture.
    explicit Tracker(const Image& picture);
    ~Tracker();

    /// Follow, and Search when that fails. Nothing while the print is not in view.
    std::optional<Sighting> Track(const Frame& frame);

    /// Looks for the print as it was last seen, anywhere in the next frame. Takes a few milliseconds.
    std::optional<Sighting> Follow(const Frame& frame);
    /// Looks for the print at any size and angle. Takes 0.1 to 0.3 seconds, and may run beside the other operations.
    std::optional<Sighting> Search(const Frame& frame) const;
    /// Has Follow go on from what Search found, be it in an earlier frame.
    void Resume(const Sighting& sighting);

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace kestu::tracking
