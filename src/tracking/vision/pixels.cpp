/*
 * Turns images into OpenCV matrices that share or copy their pixels. ToReference checks a
 * picture's shape, lays it on white, turns it grey and then shrinks it. ToGrey skips the white and
 * so ignores alpha.
 */
#include "tracking/vision/pixels.h"

#include <string>

#include <opencv2/imgproc.hpp>

namespace kestu::tracking {
namespace {

// Less than this leaves no room for a few patches side by side.
constexpr int kMinSide = 32;
// Compared with a whole-number quotient, so 100 x 1999 passes as 19 and 100 x 2000 is refused.
constexpr int kMaxAspect = 20;

// Callers bring their own threads; OpenCV's pool would only take cores from drawing and decoding.
[[maybe_unused]] const bool kSingleThreaded = (cv::setNumThreads(0), true);

}  // namespace

cv::Mat4b AsMat(const Image& image) {
    // OpenCV has no read-only matrix.
    return cv::Mat(image.Height(), image.Width(), CV_8UC4, const_cast<std::uint8_t*>(image.Bytes().data()));
}

cv::Mat1b ToGrey(const Image& image) {
    cv::Mat1b grey;
    if (!image.Empty()) cv::cvtColor(AsMat(image), grey, cv::COLOR_RGBA2GRAY);
    return grey;
}

cv::Mat4b OnPaper(const Image& picture) {
    // Cloned, since AsMat shares the image's memory and the loop writes.
    cv::Mat4b printed = AsMat(picture).clone();
    for (cv::Vec4b& pixel : printed) {
        const int alpha = pixel[3];
        // Channel 55 at alpha 128 becomes 255 - 100 = 155; alpha 0 gives white. The loop
        // overwrites alpha too, hence its copy and the reset below.
        for (uchar& channel : pixel.val) channel = 255 - (255 - channel) * alpha / 255;
        pixel[3] = 255;
    }
    return printed;
}

cv::Mat1b ToReference(const Image& picture, double maxPixels) {
    const int shortSide = std::min(picture.Width(), picture.Height());
    const int longSide = std::max(picture.Width(), picture.Height());
    // Testing the short side first keeps a zero width or height from the division.
    if (shortSide < kMinSide || longSide / shortSide >= kMaxAspect) {
        throw UnusablePicture("A picture of " + std::to_string(picture.Width()) + " x " +
                              std::to_string(picture.Height()) + " pixels is too small or too narrow for a trigger.");
    }
    cv::Mat1b grey;
    cv::cvtColor(OnPaper(picture), grey, cv::COLOR_RGBA2GRAY);
    return ShrinkTo(grey, maxPixels);
}

cv::Mat ShrinkTo(const cv::Mat& picture, double maxPixels) {
    // The root, as it scales both sides: 4000 x 1000 with a limit of 1,000,000 gives 0.5, so 2000
    // x 500.
    const double scale = std::sqrt(maxPixels / static_cast<double>(picture.total()));
    if (scale >= 1) return picture;
    const cv::Size size(std::max(1, cvRound(picture.cols * scale)), std::max(1, cvRound(picture.rows * scale)));
    cv::Mat shrunk;
    cv::resize(picture, shrunk, size, 0, 0, cv::INTER_AREA);
    return shrunk;
}

}  // namespace kestu::tracking
