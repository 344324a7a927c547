#include "tracking/finding/features.h"

#include <algorithm>
#include <map>
#include <numeric>

#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

namespace kestu::tracking {
namespace {

// Far below SIFT's usual 0.04, so that faint pictures have features too; KeepSpread bounds their number.
constexpr double kContrastThreshold = 0.006;
// Above the usual 10 for the same reason: some pictures have little but edges.
constexpr double kEdgeThreshold = 30;
constexpr int kLayersPerOctave = 3;
constexpr double kBaseBlur = 1.6;
constexpr int kSmallestSide = 16;

constexpr int kFrontCount = 400;
constexpr int kSlantedCount = 120;
constexpr int kSlantDirections = 4;
// The cosine of about 57 degrees.
constexpr double kForeshortening = 0.55;

// Every cell of a grid gives its best before any gives its second best, lest one busy corner take all. Large
// features are preferred, as only they are left when the print is far away or blurred.
void KeepSpread(std::vector<cv::KeyPoint>& keypoints, cv::Size size, int count) {
    constexpr double kFeaturesPerCell = 8;
    const double cell = std::sqrt(size.area() * kFeaturesPerCell / count);
    std::ranges::stable_sort(keypoints, std::greater(), [](const cv::KeyPoint& k) { return k.response * k.size; });
    std::map<std::pair<int, int>, int> taken;
    for (cv::KeyPoint& k : keypoints) k.class_id = taken[{cvFloor(k.pt.x / cell), cvFloor(k.pt.y / cell)}]++;
    std::ranges::stable_sort(keypoints, {}, &cv::KeyPoint::class_id);
    if (std::ssize(keypoints) > count) keypoints.resize(count);
}

// Square roots of the normalised histogram, which keep one strong edge from deciding the distance.
Descriptor RootOf(const cv::Mat1f& histogram) {
    constexpr float kScale = 512;
    const float sum = std::accumulate(histogram.begin(), histogram.end(), 1.f);
    Descriptor descriptor;
    std::ranges::transform(histogram[0], histogram[0] + descriptor.size(), descriptor.begin(),
                           [&](float bin) { return cv::saturate_cast<uchar>(kScale * std::sqrt(bin / sum)); });
    return descriptor;
}

cv::Matx22d Rotation(double radians) {
    return {std::cos(radians), -std::sin(radians), std::sin(radians), std::cos(radians)};
}

std::vector<Feature> SeenFromSide(const cv::Mat1b& reference, double height, double direction) {
    const cv::Size size = reference.size();
    const cv::Size turnedSize =
        cv::RotatedRect({}, size, static_cast<float>(direction * 180 / CV_PI)).boundingRect().size();
    const Homography turn = Affine(Rotation(direction), cv::Vec2d(turnedSize.width, turnedSize.height) / 2) *
                            Scaling(1, cv::Vec2d(size.width, size.height) / -2);
    const cv::Size slantedSize(cvRound(turnedSize.width * kForeshortening), turnedSize.height);
    const Homography squeeze = Resizing(turnedSize, slantedSize);

    cv::Mat1b turned, slanted, mask;
    cv::warpAffine(reference, turned, turn.get_minor<2, 3>(0, 0), turnedSize, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    cv::resize(turned, slanted, slantedSize, 0, 0, cv::INTER_AREA);
    cv::warpAffine(cv::Mat1b(size, 255), mask, (squeeze * turn).get_minor<2, 3>(0, 0), slantedSize, cv::INTER_NEAREST);
    return DetectFeatures(slanted, kSlantedCount, (squeeze * turn * PlaneToPixels(size, height)).inv(), mask);
}

}  // namespace

std::vector<Feature> DetectFeatures(const cv::Mat1b& pixels, int count, const Homography& placement,
                                    const cv::Mat1b& mask) {
    if (std::min(pixels.cols, pixels.rows) < kSmallestSide) return {};
    const auto sift = cv::SIFT::create(0, kLayersPerOctave, kContrastThreshold, kEdgeThreshold, kBaseBlur);
    std::vector<cv::KeyPoint> keypoints;
    sift->detect(pixels, keypoints, mask);
    if (keypoints.empty()) return {};
    KeepSpread(keypoints, pixels.size(), count);
    cv::Mat1f histograms;
    sift->compute(pixels, keypoints, histograms);

    std::vector<Feature> features;
    for (int i = 0; i < histograms.rows; ++i) {
        const cv::KeyPoint& k = keypoints[i];
        features.push_back({Apply(placement, cv::Vec2d(k.pt.x, k.pt.y)),
                            SlopeAt(placement, {}) * Rotation(k.angle * CV_PI / 180) * k.size,
                            RootOf(histograms.row(i))});
    }
    return features;
}

std::vector<Feature> FrontFeatures(const cv::Mat1b& reference, double height) {
    return DetectFeatures(reference, kFrontCount, PlaneToPixels(reference.size(), height).inv());
}

std::vector<Feature> SlantedFeatures(const cv::Mat1b& reference, double height) {
    std::vector<Feature> features;
    for (int i = 0; i < kSlantDirections; ++i) {
        std::ranges::copy(SeenFromSide(reference, height, CV_PI * i / kSlantDirections), std::back_inserter(features));
    }
    return features;
}

}  // namespace kestu::tracking
