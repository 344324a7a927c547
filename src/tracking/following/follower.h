#pragma once

#include <optional>

#include "tracking/following/alignment.h"

namespace kestu::tracking {

/// Keeps hold of a print from frame to frame, and remembers how it lay when it was lost.
class Follower {
public:
    explicit Follower(Mipmap print) : _print(std::move(print)) {}

    /// The print was found there a moment ago.
    void StartFrom(const Homography& toFrame);
    std::optional<Homography> Follow(const FramePyramid& frame);

private:
    Alignment Locate(const FramePyramid& frame, const Alignment& lastPlace) const;
    bool IsSteady(const Alignment& place, const Alignment& last) const;

    Mipmap _print;
    std::optional<Alignment> _last;
    // Whether _last is recent enough to vouch for a weak alignment nearby.
    bool _inView = false;
    // In a row, up to the frame before.
    unsigned _framesSeen = 0;
    Homography _motion = Homography::eye();
};

}  // namespace kestu::tracking
