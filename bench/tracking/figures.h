#pragma once

#include "tracking/photographs.h"

namespace kestu::bench {

struct Material {
    std::vector<Photograph> Photographs;
    Grey Clutter;
    /// Whether to list what went wrong, on the standard error.
    bool Verbose;
};

/// Follows every photograph through every clip.
void ReportTracking(const Material& material);
/// Cuts the photographs into triggers, and looks each up from one frame.
void ReportRecognition(const Material& material);
/// Times the simulated desk.
void ReportDesk(const Material& material);

}  // namespace kestu::bench
