#pragma once

#include <opencv2/core.hpp>

#include "tracking/image.h"

namespace kestu::tracking {

/// Shares the image's memory.
cv::Mat4b AsMat(const Image& image);
cv::Mat1b ToGrey(const Image& image);
/// What a printer makes of the picture: white paper shows through where it is transparent.
cv::Mat4b OnPaper(const Image& picture);
/// A trigger's picture as printed, in grey, of at most about `maxPixels`. Throws UnusablePicture.
cv::Mat1b ToReference(const Image& picture, double maxPixels);
/// Keeps the aspect as well as whole pixels allow, and never enlarges.
cv::Mat ShrinkTo(const cv::Mat& picture, double maxPixels);

}  // namespace kestu::tracking
