#pragma once

#include "tracking/finding/features.h"
#include "tracking/image.h"

namespace kestu::tracking {

/// What it takes to find a trigger in a frame.
struct TriggerModel {
    /// Throws UnusablePicture.
    static TriggerModel Of(const Image& picture);

    /// Over the width.
    double Height;
    /// Small and grey; what features suggest is checked against it.
    cv::Mat1b Picture;
    /// On the print's plane. The first FrontCount are seen from straight ahead.
    std::vector<Feature> Features;
    int FrontCount;
};

}  // namespace kestu::tracking
