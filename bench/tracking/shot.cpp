/*
 * Renders camera frames of a print whose position is known exactly. Take cuts a background from
 * the clutter, has DrawPrint place the picture on it, then blurs, lights, adds noise and
 * compresses. TruthOf computes from the same ProjectionOf where the corners have to be. Grey keeps
 * its rows from the top down, unlike Bitmap, and both conversions turn them over.
 */
#include "tracking/shot.h"

#include <algorithm>
#include <numbers>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/image/codec.h"
#include "tracking/pictures.h"

namespace kestu::bench {
namespace {

// For 60 degrees from edge to edge.
constexpr double kFocalLength = kFrameWidth / 2. * std::numbers::sqrt3;
constexpr glm::dvec2 kMiddle((kFrameWidth - 1) / 2., (kFrameHeight - 1) / 2.);
constexpr float kNoise = 3;
constexpr int kJpegQuality = 80;
// Ink is not as black, nor paper as white, as the picture.
constexpr float kInk = 15, kPaper = 235;

// The camera has y down here, as the frame has.
glm::dmat3 RotationOf(const Placement& p) {
    const double axis = glm::radians(p.TiltAxis);
    const glm::dmat4 tilt = glm::rotate(glm::dmat4(1), glm::radians(p.Tilt), {std::cos(axis), std::sin(axis), 0});
    // Multiplying from the right makes the roll act first, in the plane of the print, and the tilt
    // after it.
    return glm::rotate(tilt, glm::radians(p.Roll), {0, 0, 1});
}

// From the print, 1 wide and around its centre, to the frame.
glm::dmat3 ProjectionOf(const Placement& p, double height) {
    const double distance = kFocalLength * height / (p.Size * kFrameHeight);
    glm::dmat3 pose = RotationOf(p);
    // Points on the print have z = 0, so the column for z is free to hold the position. Scaled by
    // the distance, the centre lands X and Y pixels from the middle at any size.
    pose[2] = glm::dvec3(p.X / kFocalLength, p.Y / kFocalLength, 1) * distance;
    return glm::dmat3({kFocalLength, 0, 0}, {0, kFocalLength, 0}, {kMiddle, 1}) * pose;
}

glm::dvec2 Project(const glm::dmat3& projection, glm::dvec2 point) {
    const glm::dvec3 projected = projection * glm::dvec3(point, 1);
    return glm::dvec2(projected) / projected.z;
}

Grey Blurred(const Grey& sharp, double dx, double dy) {
    // A blur under one pixel leaves one tap, which would only copy. One of 2.5 pixels makes 3, at
    // -1/3, 0 and 1/3 of the way.
    const int taps = static_cast<int>(std::hypot(dx, dy)) + 1;
    if (taps == 1) return sharp;
    Grey blurred{sharp.Width, sharp.Height, std::vector<float>(sharp.Values.size())};
    // Taps come in opposite pairs, so rounding them to whole pixels moves nothing.
    for (int tap = 0; tap < taps; ++tap) {
        const double along = (tap - (taps - 1) / 2.) / taps;
        const long offset = std::lround(dy * along) * sharp.Width + std::lround(dx * along);
        const long end = std::ssize(sharp.Values) - std::max(0L, offset);
        for (long i = std::max(0L, -offset); i < end; ++i) blurred.Values[i] += sharp.Values[i + offset] / taps;
    }
    return blurred;
}

// Drawing fresh numbers for every pixel would take longer than the tracking; a frame reads these from a random place.
const std::vector<float>& NoiseTable() {
    // Made at the first call and only read afterwards. The language lets one thread make it while
    // others wait, which matters because recognition takes frames on several.
    static const std::vector<float> table = [] {
        std::vector<float> values(4 * kFrameWidth * kFrameHeight);
        std::ranges::generate(values, [random = std::mt19937(), normal = std::normal_distribution(
                                                                    0.f, kNoise)]() mutable { return normal(random); });
        return values;
    }();
    return table;
}

}  // namespace

Grey Grey::Of(const Bitmap& bitmap) {
    Grey grey{bitmap.Width(), bitmap.Height(), {}};
    for (int y = bitmap.Height() - 1; y >= 0; --y) {
        for (Pixel p : bitmap.Row(y)) grey.Values.push_back(0.299f * p.R + 0.587f * p.G + 0.114f * p.B);
    }
    return grey;
}

Bitmap Grey::ToBitmap() const {
    Bitmap bitmap(Width, Height);
    std::ranges::transform(Values, bitmap.Pixels().begin(), [](float value) {
        // Adding 0.5 rounds instead of cutting off: 99.6 becomes 100. Clamping first keeps the
        // cast in range.
        const auto level = static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.f, 255.f));
        return Pixel{level, level, level, 255};
    });
    bitmap.FlipVertically();
    return bitmap;
}

float Grey::At(double x, double y) const {
    // Stopping short of the last column leaves a neighbour on the right for v[1]: of 4 columns, x
    // = 5 becomes 2.999 and reads columns 2 and 3. The picture needs at least 2 columns and 2
    // rows.
    x = std::clamp(x, 0., Width - 1.001);
    y = std::clamp(y, 0., Height - 1.001);
    const int column = static_cast<int>(x), row = static_cast<int>(y);
    const float* v = &Values[row * Width + column];
    const float top = v[0] + (v[1] - v[0]) * (x - column), bottom = v[Width] + (v[Width + 1] - v[Width]) * (x - column);
    return top + (bottom - top) * (y - row);
}

Grey Grey::Cropped(int left, int top, int width, int height) const {
    Grey part{width, height, {}};
    for (int y = top; y < top + height; ++y) {
        const auto row = Values.begin() + y * Width + left;
        part.Values.insert(part.Values.end(), row, row + width);
    }
    return part;
}

Grey Grey::Halved() const {
    Grey half{Width / 2, Height / 2, {}};
    for (int y = 0; y < half.Height; ++y) {
        // Halfway between two columns and two rows, At gives the mean of four pixels. An odd last
        // column or row is dropped.
        for (int x = 0; x < half.Width; ++x) half.Values.push_back(At(2 * x + 0.5, 2 * y + 0.5));
    }
    return half;
}

// Keeps ever smaller copies for DrawPrint, largest first, halving for as long as both sides are
// even. _height is the print's height when its width is 1.
Studio::Studio(const Grey& picture, const Grey& clutter, unsigned seed)
    : _sizes{picture}, _height(1. * picture.Height / picture.Width), _clutter(clutter), _random(seed) {
    while (_sizes.back().Width % 2 == 0 && _sizes.back().Height % 2 == 0) _sizes.push_back(_sizes.back().Halved());
}

tracking::Frame Studio::Take(const Shot& shot) {
    // The clutter moves too, but less, as if it were further away.
    const auto within = [](double offset, int room) {
        return static_cast<int>(std::clamp(room / 2 - offset / 4, 0., 1. * room));
    };
    Grey frame = _clutter.Cropped(within(shot.Print.X, _clutter.Width - kFrameWidth),
                                  within(shot.Print.Y, _clutter.Height - kFrameHeight), kFrameWidth, kFrameHeight);
    // The print goes in before the blur, so it smears together with the background, and the noise
    // after it, so that stays sharp.
    DrawPrint(shot, frame);
    frame = Blurred(frame, shot.BlurX, shot.BlurY);

    const float* noise = &NoiseTable()[_random() % (NoiseTable().size() - frame.Values.size())];
    for (int y = 0, i = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x, ++i) {
            // A Sidelight of 0.4 darkens the left edge to 0.6 and brightens the right to 1.4.
            frame.Values[i] = frame.Values[i] * shot.Exposure * (1 + shot.Sidelight * (x / kMiddle.x - 1)) + noise[i];
        }
    }
    return {.Pixels = ToImage(DecodeImage(EncodeJpeg(frame.ToBitmap(), kJpegQuality)))};
}

void Studio::DrawPrint(const Shot& shot, Grey& frame) const {
    const glm::dmat3 toPrint = glm::inverse(ProjectionOf(shot.Print, _height));
    const auto sharpEnough = [&](const Grey& size) { return size.Height >= 1.2 * shot.Print.Size * kFrameHeight; };
    // The sizes shrink, so those sharp enough come first and the last of them is used; if none is,
    // the full one. A print 200 pixels high needs 240: of 1200, 600, 300 and 150 it takes 300.
    const Grey& source = _sizes[std::max<long>(0, std::ranges::count_if(_sizes, sharpEnough) - 1)];
    const auto shade = [&](glm::dvec2 pixel, float behind) -> float {
        const glm::dvec2 at = Project(toPrint, pixel) / glm::dvec2(1, _height) + 0.5;
        if (at.x < 0 || at.x > 1 || at.y < 0 || at.y > 1) return behind;
        if (const double under = at.x - shot.CoveredFrom; under >= 0 && under < shot.Covered) {
            return _clutter.At(under * kFrameHeight, at.y * kFrameHeight * _height);
        }
        return kInk + (kPaper - kInk) / 255 * source.At(at.x * source.Width - 0.5, at.y * source.Height - 0.5);
    };

    glm::ivec2 first(kFrameWidth, kFrameHeight), last(-1);
    for (const tracking::Point& corner : TruthOf(shot.Print).Corners) {
        // A pixel of margin, because the cast drops fractions and the samples lie off the pixel's
        // centre.
        first = glm::min(first, glm::ivec2(corner.X, corner.Y) - 1);
        last = glm::max(last, glm::ivec2(corner.X, corner.Y) + 1);
    }
    constexpr std::array<glm::dvec2, 4> kSamples{{{-0.375, -0.125}, {0.125, -0.375}, {0.375, 0.125}, {-0.125, 0.375}}};
    for (int y = std::max(first.y, 0); y <= std::min(last.y, kFrameHeight - 1); ++y) {
        for (int x = std::max(first.x, 0); x <= std::min(last.x, kFrameWidth - 1); ++x) {
            float& value = frame.Values[y * kFrameWidth + x];
            float sum = 0;
            // value is written only after the four samples, as each may fall back on what was
            // there.
            for (glm::dvec2 offset : kSamples) sum += shade(glm::dvec2(x, y) + offset, value);
            value = sum / kSamples.size();
        }
    }
}

Truth Studio::TruthOf(const Placement& placement) const {
    const glm::dmat3 projection = ProjectionOf(placement, _height);
    const auto pixelOf = [&](double across, double down) {
        const glm::dvec2 pixel = Project(projection, {across - 0.5, (down - 0.5) * _height});
        return tracking::Point{pixel.x, pixel.y};
    };
    constexpr int kSteps = 40;
    int inside = 0;
    for (int row = 0; row <= kSteps; ++row) {
        for (int column = 0; column <= kSteps; ++column) {
            const auto [x, y] = pixelOf(1. * column / kSteps, 1. * row / kSteps);
            inside += x >= 0 && x < kFrameWidth && y >= 0 && y < kFrameHeight;
        }
    }
    // The print's z axis, which points away from the camera at no tilt. Negated it faces the
    // camera, and y is turned once more to point up.
    const glm::dvec3 into = RotationOf(placement)[2];
    return {{pixelOf(0, 0), pixelOf(1, 0), pixelOf(1, 1), pixelOf(0, 1)},
            {-into.x, into.y, -into.z},
            inside / std::pow(kSteps + 1, 2)};
}

}  // namespace kestu::bench
