#include "tracking/finding/rating.h"

#include <algorithm>
#include <span>

namespace kestu::tracking {
namespace {

constexpr int kGridSide = 6;
// A cell with this many good features has all it needs.
constexpr int kFeaturesPerCell = 4;
// The share of the grid that must be filled for each star.
constexpr std::array kStars{0.03, 0.12, 0.3, 0.55, 0.8};
// The standard deviation around a feature, in grey levels, that survives dim light and noise.
constexpr double kMinContrast = 6;
// Descriptors nearer than this are taken for each other in a real frame.
constexpr int kTwinDistance = 1100;
// A picture in which more features than this have a twin is found in the wrong place too easily.
constexpr double kMaxTwinShare = 0.6;
constexpr int kRepetitiveRating = 2;

double RadiusOf(const Feature& feature) {
    return std::sqrt(std::abs(cv::determinant(feature.Axes)));
}

bool StandsOut(const Feature& feature, const TriggerModel& model) {
    const cv::Point2d centre(Apply(PlaneToPixels(model.Picture.size(), model.Height), feature.At));
    const double radius = std::max(2., RadiusOf(feature) * model.Picture.cols);
    const cv::Rect around(centre - cv::Point2d(radius, radius), centre + cv::Point2d(radius, radius));
    cv::Scalar mean, deviation;
    cv::meanStdDev(model.Picture(around & cv::Rect({}, model.Picture.size())), mean, deviation);
    return deviation[0] >= kMinContrast;
}

bool HasTwin(const Feature& feature, std::span<const Feature> all) {
    return std::ranges::any_of(all, [&](const Feature& other) {
        return cv::norm(other.At - feature.At) > RadiusOf(feature) &&
               Distance(other.Looks, feature.Looks) < kTwinDistance;
    });
}

}  // namespace

int RatingOf(const TriggerModel& model) {
    const auto features = std::span(model.Features).first(model.FrontCount);
    const auto cellOf = [](double fromCentre) {
        return std::clamp(cvFloor((fromCentre + 0.5) * kGridSide), 0, kGridSide - 1);
    };
    cv::Mat1i cells = cv::Mat1i::zeros(kGridSide, kGridSide);
    int clear = 0, twins = 0;
    for (const Feature& feature : features) {
        if (!StandsOut(feature, model)) continue;
        ++clear;
        if (HasTwin(feature, features)) {
            ++twins;
        } else {
            ++cells(cellOf(feature.At[1] / model.Height), cellOf(feature.At[0]));
        }
    }
    const double filled = cv::mean(cv::min(cells, kFeaturesPerCell))[0] / kFeaturesPerCell;
    const int stars = static_cast<int>(std::ranges::upper_bound(kStars, filled) - kStars.begin());
    return twins > clear * kMaxTwinShare ? std::min(stars, kRepetitiveRating) : stars;
}

}  // namespace kestu::tracking
