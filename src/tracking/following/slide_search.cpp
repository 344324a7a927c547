#include "tracking/following/slide_search.h"

#include <opencv2/imgproc.hpp>

namespace kestu::tracking {
namespace {

constexpr double kThumbnailArea = 2'500;
// Bounds the cost when the print is tiny.
constexpr double kMaxSearchArea = 70'000;
constexpr int kPlaces = 3;
// In thumbnail pixels: alignment covers this much around a place by itself.
constexpr int kPlaceRadius = 3;

// Detail of even strength everywhere, so that neither light nor a bold object over the print decides. Zero off `mask`.
cv::Mat1f Detail(const cv::Mat1b& picture, const cv::Mat1f& mask) {
    constexpr double kNeighbourhood = 2.5;
    constexpr double kNoiseVariance = 2;
    const auto smooth = [](const cv::Mat1f& values) {
        cv::Mat1f result;
        cv::GaussianBlur(values, result, {}, kNeighbourhood);
        return result;
    };
    const cv::Mat1f values = picture, coverage = smooth(mask) + 1e-3;
    const cv::Mat1f detail = (values - smooth(values.mul(mask)) / coverage).mul(mask);
    cv::Mat1f strength;
    cv::sqrt(smooth(detail.mul(detail)) / coverage + kNoiseVariance, strength);
    return detail / strength;
}

cv::Mat1f Thumbnail(const Mipmap& print, const Homography& toThumbnail, cv::Size size) {
    const cv::Matx22d toPlane = SlopeAt(toThumbnail, {}).inv();
    const Mipmap::Level& source = print.FootprintOf(toPlane * toPlane.t() * Mipmap::kPixelVariance, 1).Source;
    const Homography warp = toThumbnail * source.FromPlane.inv();
    cv::Mat1b picture;
    cv::Mat1f mask;
    cv::warpPerspective(source.Texels, picture, warp, size, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    cv::warpPerspective(cv::Mat1f::ones(source.Texels.size()), mask, warp, size, cv::INTER_NEAREST);
    return Detail(picture, mask);
}

}  // namespace

std::vector<Homography> SlideSearch(const Mipmap& print, const FramePyramid& frame, const Homography& last) {
    // The print may have been on its way out, so what lay beyond the frame's edge counts too.
    const cv::Rect2f view = frame.Bounds();
    const auto outline = VisibleOutline(last, print.Height(), {view.tl() - view.br() / 2, view.size() * 2.f});
    if (outline.empty()) return {};
    const int level =
        std::max(frame.LevelFor(cv::contourArea(outline), kThumbnailArea), frame.LevelFor(view.area(), kMaxSearchArea));
    const double scale = 1 << level;
    const cv::Rect bounds = cv::boundingRect(outline);
    const cv::Size size(cvCeil(bounds.width / scale), cvCeil(bounds.height / scale));
    const Homography toThumbnail = Scaling(1 / scale, cv::Vec2d(-bounds.x, -bounds.y) / scale) * last;

    const cv::Mat1b& pixels = frame.Levels[level];
    const cv::Size overhang = size * 3 / 4;
    cv::Mat1f padded, scores;
    cv::copyMakeBorder(Detail(pixels, cv::Mat1f::ones(pixels.size())), padded, overhang.height, overhang.height,
                       overhang.width, overhang.width, cv::BORDER_CONSTANT);
    cv::matchTemplate(padded, Thumbnail(print, toThumbnail, size), scores, cv::TM_CCORR);

    std::vector<Homography> places;
    while (std::ssize(places) < kPlaces) {
        cv::Point best;
        cv::minMaxLoc(scores, nullptr, nullptr, nullptr, &best);
        cv::circle(scores, best, kPlaceRadius, 0, cv::FILLED);
        const cv::Vec2d shift(best.x - overhang.width, best.y - overhang.height);
        places.push_back(Scaling(scale, shift * scale) * toThumbnail);
    }
    return places;
}

}  // namespace kestu::tracking
