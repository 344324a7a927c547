#pragma once

#include <span>
#include <string_view>

#include "tracking/shot.h"

namespace kestu::bench {

constexpr int kClipFrames = 50;

struct Clip {
    std::string_view Name;
    /// For a time from 0 to 1. `variant` is an angle in degrees that differs from picture to picture.
    Shot (*At)(double time, double variant);
};

std::span<const Clip> Clips();

}  // namespace kestu::bench
