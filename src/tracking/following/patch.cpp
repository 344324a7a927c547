#include "tracking/following/patch.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "tracking/vision/spread.h"

namespace kestu::tracking {
namespace {

using Values = Patch::Values;
constexpr int kSide = Patch::kSide;
constexpr int kArea = kSide * kSide;

// A standard deviation of fewer grey levels drowns in the sensor's noise.
constexpr float kMinContrast = 1.5;
// Less is a plain gradient, which looks the same wherever it is put.
constexpr double kMinStructure = 0.02;
constexpr float kMinCorrelation = 0.75;
constexpr int kMaxTaps = 10;
constexpr int kMaxSteps = 4;
// A step shorter than this, in pixels, is accurate enough to be the last.
constexpr double kSettledStep = 0.15;
constexpr double kLongestStep = 1;
// Neighbouring pixels share their noise: about this many make one independent sample.
constexpr double kPixelsPerSample = 4;
// What rounding to whole grey levels leaves even in a perfect frame, as a variance.
constexpr double kRoundingNoise = 0.15;
// Keeps a straight edge from sliding along itself; a share of the structure's trace.
constexpr double kEdgeDamping = 0.002;

float Dot(const Values& a, const Values& b) {
#pragma clang fp reassociate(on)
    float sum = 0;
    for (int i = 0; i < kArea; ++i) sum += a[i] * b[i];
    return sum;
}

void RemoveMean(Values& values) {
#pragma clang fp reassociate(on)
    float sum = 0;
    for (float value : values) sum += value;
    for (float& value : values) value -= sum / kArea;
}

bool Fits(const cv::Mat1b& level, cv::Point corner) {
    return corner.x >= 0 && corner.y >= 0 && corner.x + kSide < level.cols && corner.y + kSide < level.rows;
}

// The frame's pixels from `corner` on, less their mean.
std::optional<Values> Sample(const cv::Mat1b& level, cv::Vec2d corner) {
    const cv::Point whole(cvFloor(corner[0]), cvFloor(corner[1]));
    if (!Fits(level, whole)) return std::nullopt;
    const auto right = static_cast<float>(corner[0] - whole.x), down = static_cast<float>(corner[1] - whole.y);
    std::array<float, kArea + kSide> rows;
    for (int y = 0; y <= kSide; ++y) {
        const uchar* source = &level(whole.y + y, whole.x);
        for (int x = 0; x < kSide; ++x)
            rows[y * kSide + x] =
                static_cast<float>(source[x]) * (1 - right) + static_cast<float>(source[x + 1]) * right;
    }
    Values values;
    for (int i = 0; i < kArea; ++i) values[i] = rows[i] * (1 - down) + rows[i + kSide] * down;
    RemoveMean(values);
    return values;
}

}  // namespace

cv::Matx22d BlurEstimate::Solve() const {
    // Blur along stripes does not show, and must not run away.
    constexpr double kDamping = 0.01;
    const cv::Vec3d blur = (Left + cv::Matx33d::eye() * (kDamping * cv::trace(Left))).solve(Right, cv::DECOMP_CHOLESKY);
    return {blur[0], blur[1], blur[1], blur[2]};
}

// `kernel` is given a function that reads the canvas at an offset from the pixel.
template <class Kernel>
Values Patch::Filtered(Kernel kernel) const {
    Values values;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float* centre = &_canvas[(y + 1) * kCanvasSide + x + 1];
            values[y * kSide + x] = kernel([centre](int dx, int dy) { return centre[dy * kCanvasSide + dx]; });
        }
    }
    RemoveMean(values);
    return values;
}

// Only the part that no change of brightness or contrast could explain as well.
template <class Kernel>
Values Patch::Derivative(Kernel kernel) const {
    Values values = Filtered(kernel);
    const float along = Dot(values, _shape), scale = 1 / _contrast;
    for (int i = 0; i < kArea; ++i) values[i] = (values[i] - along * _shape[i]) * scale;
    return values;
}

std::optional<Patch> Patch::Draw(const Mipmap& print, const Homography& levelToPlane, cv::Point corner,
                                 const cv::Matx22d& blur) {
    Patch patch;
    patch._corner = corner;
    patch.Paint(print, levelToPlane, blur);
    patch._shape = patch.Filtered([](auto at) { return at(0, 0); });
    patch._contrast = std::sqrt(Dot(patch._shape, patch._shape));
    if (patch._contrast < kMinContrast * kSide) return std::nullopt;
    for (float& value : patch._shape) value /= patch._contrast;

    patch._slopeX = patch.Derivative([](auto at) { return (at(1, 0) - at(-1, 0)) / 2; });
    patch._slopeY = patch.Derivative([](auto at) { return (at(0, 1) - at(0, -1)) / 2; });
    const double xx = Dot(patch._slopeX, patch._slopeX), yy = Dot(patch._slopeY, patch._slopeY);
    const double xy = Dot(patch._slopeX, patch._slopeY), damping = kEdgeDamping * (xx + yy);
    if (xx + yy < kMinStructure) return std::nullopt;
    patch._inverseStructure = cv::Matx22d(xx + damping, xy, xy, yy + damping).inv();
    return patch;
}

void Patch::Paint(const Mipmap& print, const Homography& levelToPlane, const cv::Matx22d& blur) {
    const cv::Vec2d centre(_corner.x + kHalf, _corner.y + kHalf);
    const cv::Matx22d toPlane = SlopeAt(levelToPlane, centre);
    const cv::Matx22d filter = blur + cv::Matx22d::eye() * Mipmap::kPixelVariance;
    const auto [source, taps, step] = print.FootprintOf(toPlane * filter * toPlane.t(), kMaxTaps);

    const Homography toTexels = source.FromPlane * levelToPlane;
    const cv::Matx22f slope = SlopeAt(toTexels, centre);
    const cv::Vec2d first = Apply(toTexels, centre) - cv::Matx22d(slope) * cv::Vec2d::all(kHalf + 1);
    for (int tap = 0; tap < taps; ++tap) {
        AddTap(source.Texels, slope, first + step * (tap - (taps - 1) / 2.), 1.f / static_cast<float>(taps));
    }
}

// Most of the time that following takes is spent here. In three loops, all but the fetching is vectorised.
void Patch::AddTap(const cv::Mat& texels, cv::Matx22f slope, cv::Vec2f origin, float weight) {
    constexpr int kCount = kCanvasSide * kCanvasSide;
    const float lastX = static_cast<float>(texels.cols) - 1.001f, lastY = static_cast<float>(texels.rows) - 1.001f;
    const int stride = static_cast<int>(texels.step);

    std::array<int, kCount> offsets;
    std::array<float, kCount> right, down;
    for (int i = 0; i < kCount; ++i) {
        const auto at = static_cast<float>(i);
        const auto y = static_cast<float>(static_cast<int>((at + 0.5f) * (1.f / kCanvasSide)));
        const float x = at - y * float{kCanvasSide};
        const float u = std::clamp(origin[0] + slope(0, 0) * x + slope(0, 1) * y, 0.f, lastX);
        const float v = std::clamp(origin[1] + slope(1, 0) * x + slope(1, 1) * y, 0.f, lastY);
        const int column = static_cast<int>(u), row = static_cast<int>(v);
        offsets[i] = row * stride + column;
        right[i] = u - static_cast<float>(column);
        down[i] = v - static_cast<float>(row);
    }

    std::array<std::uint16_t, kCount> upper, lower;
    const uchar* const data = texels.data;
    for (int i = 0; i < kCount; ++i) {
        std::memcpy(&upper[i], data + offsets[i], 2);
        std::memcpy(&lower[i], data + offsets[i] + stride, 2);
    }

    static_assert(std::endian::native == std::endian::little);
    for (int i = 0; i < kCount; ++i) {
        const auto between = [&](int pair) {
            return static_cast<float>(pair & 0xff) + static_cast<float>((pair >> 8) - (pair & 0xff)) * right[i];
        };
        const float top = between(upper[i]);
        _canvas[i] += (top + (between(lower[i]) - top) * down[i]) * weight;
    }
}

cv::Point Patch::BestWholeShift(const cv::Mat1b& level, int radius) const {
    // Of shifts that fit about as well, as those along an edge do, the shortest wins.
    constexpr float kCostPerSquarePixel = 0.002;
    cv::Point best;
    float bestScore = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const auto seen = Sample(level, cv::Vec2d(_corner.x + dx, _corner.y + dy));
            if (!seen) continue;
            const float score = Dot(*seen, _shape) / std::sqrt(Dot(*seen, *seen) + 1) -
                                kCostPerSquarePixel * static_cast<float>(dx * dx + dy * dy);
            if (score > bestScore) std::tie(bestScore, best) = std::pair(score, cv::Point(dx, dy));
        }
    }
    return best;
}

std::optional<Patch::Match> Patch::Find(const cv::Mat1b& level, int radius) const {
    const cv::Point start = radius > 0 ? BestWholeShift(level, radius) : cv::Point();
    Match match{.Shift = cv::Vec2d(start.x, start.y)};
    for (int steps = 1;; ++steps) {
        const auto seen = Sample(level, cv::Vec2d(_corner.x, _corner.y) + match.Shift);
        if (!seen) return std::nullopt;
        const float contrast = Dot(*seen, _shape);
        if (contrast < 1) return std::nullopt;

        const cv::Vec2d pull(Dot(*seen, _slopeX) / contrast, Dot(*seen, _slopeY) / contrast);
        const cv::Vec2d step = _inverseStructure * pull;
        const double length = std::sqrt(step.dot(step));
        match.Shift -= step * (kLongestStep / std::max(length, kLongestStep));
        if (length > kSettledStep && steps < kMaxSteps) continue;

        const double energy = Dot(*seen, *seen) / (contrast * contrast);
        if (energy * kMinCorrelation * kMinCorrelation > 1) return std::nullopt;
        const double noise = std::max(0., energy - 1) / kArea + kRoundingNoise / (contrast * contrast);
        match.Covariance = _inverseStructure * (noise * kPixelsPerSample);
        match.Gain = contrast / _contrast;
        for (int i = 0; i < kArea; ++i) match.Residual[i] = (*seen)[i] / contrast - _shape[i];
        return match;
    }
}

void Patch::AddTo(BlurEstimate& estimate, const Match& match) const {
    // A little more blur of covariance C adds (Cxx Ixx + 2 Cxy Ixy + Cyy Iyy) / 2 to a picture I.
    const std::array effects{
        Derivative([](auto at) { return (at(1, 0) + at(-1, 0)) / 2 - at(0, 0); }),
        Derivative([](auto at) { return (at(1, 1) + at(-1, -1) - at(1, -1) - at(-1, 1)) / 4; }),
        Derivative([](auto at) { return (at(0, 1) + at(0, -1)) / 2 - at(0, 0); }),
    };
    // A patch that is partly covered, or something else altogether, has little say.
    constexpr double kGoodResidual = 0.03;
    const double weight = 1 / std::pow(kGoodResidual + Dot(match.Residual, match.Residual), 2);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            estimate.Left(row, column) += weight * Dot(effects[row], effects[column]);
        estimate.Right[row] += weight * Dot(effects[row], match.Residual);
    }
}

double Patch::Roundness() const {
    const Spread spread(_inverseStructure);
    return std::sqrt(spread.Minor / spread.Major);
}

}  // namespace kestu::tracking
