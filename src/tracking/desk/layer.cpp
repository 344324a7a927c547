/*
 * Draws textures in perspective by working back from the frame: the inverse homography carries
 * each block of pixels to the plane, its centre picks one mipmap level, and each pixel samples
 * that level. DrawGround overwrites the frame with a wrapped tile and fades the distance into the
 * wall. DrawOver blends onto what is already there, so where both are used, the ground must come
 * first.
 */
#include "tracking/desk/layer.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace kestu::tracking {
namespace {

// Within a block of this many pixels a side, one filter will do.
constexpr int kBlock = 16;
// More would be a little sharper at grazing angles, and slower.
constexpr int kPrintTaps = 2;
constexpr int kGroundTaps = 1;
// In square pixels. As soft as a good lens: any sharper, and fine stripes show moire.
constexpr double kLensVariance = 0.45;

// A pixel's four channels in 16 bits each, so that one multiplication scales them all.
using Colour = std::uint64_t;
constexpr Colour kLowBytes = 0x00ff'00ff'00ff'00ff;
constexpr Colour kHalves = 0x0080'0080'0080'0080;
constexpr int kOne = 256;

const cv::Vec4b kWall(214, 208, 198, 255);
// Where the ground starts to fade and where it is gone, in multiples of the camera's height.
constexpr double kFadeFrom = 4, kFadeTo = 12;

Colour Load(const void* pixel) {
    std::uint32_t packed;
    std::memcpy(&packed, pixel, sizeof packed);
    // From the lowest lane up, the result holds bytes 0, 2, 1 and 3, so one shift and a mask are
    // enough and the last byte, alpha, ends on top.
    return (packed | Colour{packed} << 24) & kLowBytes;
}

void Store(void* pixel, Colour colour) {
    const auto packed = static_cast<std::uint32_t>(colour | colour >> 24);
    std::memcpy(pixel, &packed, sizeof packed);
}

int AlphaOf(Colour colour) {
    return static_cast<int>(colour >> 48);
}

Colour Mix(Colour from, Colour to, int amount) {
    // The amount runs from 0 to 256. No lane carries into the next, as 255 * 256 + 128 is 65408,
    // below 65536. From 100 to 200 by 64: (19200 + 12800 + 128) >> 8 = 125.
    return (from * (kOne - amount) + to * amount + kHalves) >> 8 & kLowBytes;
}

class Sampler {
public:
    explicit Sampler(const cv::Mat& texels)
        : Width(static_cast<float>(texels.cols)),
          Height(static_cast<float>(texels.rows)),
          _texels(texels.data),
          _stride(texels.step) {}

    Colour At(float x, float y) const {
        // Stopping 1.01 short of the size leaves a neighbour to the right and below: at width 512,
        // x ends at 510.99, so texels 510 and 511 are mixed. The level must have at least two
        // texels each way.
        const int u = static_cast<int>(std::min(std::max(x, 0.f), Width - 1.01f) * kOne);
        const int v = static_cast<int>(std::min(std::max(y, 0.f), Height - 1.01f) * kOne);
        const uchar* top = _texels + (v >> 8) * _stride + (u >> 8) * sizeof(cv::Vec4b);
        const auto across = [&](const uchar* t) { return Mix(Load(t), Load(t + sizeof(cv::Vec4b)), u & 0xff); };
        return Mix(across(top), across(top + _stride), v & 0xff);
    }

    const float Width, Height;

private:
    // Borrowed, so the Mat must outlive the sampler.
    const uchar* _texels;
    std::size_t _stride;
};

// Calls `draw(block, centre)` for each block.
void ForEachBlock(const cv::Mat4b& frame, auto draw) {
    for (int y = 0; y < frame.rows; y += kBlock) {
        for (int x = 0; x < frame.cols; x += kBlock) {
            // Only the block is cut to the frame: with 1080 rows the last one starts at 1072 and
            // keeps 8 rows, yet its centre is at 1080.
            draw(cv::Rect(x, y, kBlock, kBlock) & cv::Rect({}, frame.size()),
                 cv::Vec2d(x + kBlock / 2., y + kBlock / 2.));
        }
    }
}

// Calls `shade(pixel, x, y)` with the place that `map` gives each pixel of the block.
void ForEachPixel(cv::Mat4b& frame, const cv::Rect& block, const cv::Matx33f& map, const auto& shade) {
    for (int y = block.y; y < block.br().y; ++y) {
        const cv::Vec3f start = map * cv::Vec3f(static_cast<float>(block.x), static_cast<float>(y), 1);
        std::array<float, kBlock> across, down;
        for (int i = 0; i < kBlock; ++i) {
            const auto step = static_cast<float>(i);
            // A block's centre can lie before the horizon and its corner beyond it; the lower
            // limit keeps the divisor from being zero or negative.
            const float scale = 1 / std::max(start[2] + map(2, 0) * step, 1e-9f);
            across[i] = (start[0] + map(0, 0) * step) * scale;
            down[i] = (start[1] + map(1, 0) * step) * scale;
        }
        cv::Vec4b* const row = &frame(y, block.x);
        for (int i = 0; i < block.width; ++i) shade(row + i, across[i], down[i]);
    }
}

Mipmap::Footprint FootprintAt(const Mipmap& texture, const Homography& toPlane, const cv::Vec2d& pixel, int maxTaps) {
    const cv::Matx22d slope = SlopeAt(toPlane, pixel);
    return texture.FootprintOf(slope * slope.t() * kLensVariance, maxTaps);
}

void FadeToWall(cv::Mat4b& frame, const Homography& toPlane, double cameraHeight) {
    // The camera is never rolled, so a row of the frame is all at one depth.
    for (int y = 0; y < frame.rows; ++y) {
        const double nearness = DepthAt(toPlane, cv::Vec2d(0, y)) * cameraHeight;
        const double clear = std::clamp((nearness - 1 / kFadeTo) / (1 / kFadeFrom - 1 / kFadeTo), 0., 1.);
        if (clear == 1) continue;
        // At 6 camera heights, clear is (1/6 - 1/12) / (1/4 - 1/12) = 0.5 and the amount 128, half
        // wall. From 12 heights on and past the horizon it is 0, which also paints the blocks that
        // DrawGround skipped.
        const int amount = cvRound(clear * clear * (3 - 2 * clear) * kOne);
        for (cv::Vec4b& pixel : std::span(frame[y], frame.cols)) Store(&pixel, Mix(Load(&kWall), Load(&pixel), amount));
    }
}

}  // namespace

void DrawGround(cv::Mat4b& frame, const Mipmap& tile, const Homography& toFrame, double cameraHeight) {
    const Homography toPlane = toFrame.inv();
    ForEachBlock(frame, [&](const cv::Rect& block, const cv::Vec2d& centre) {
        if (DepthAt(toPlane, centre) <= 0) return;
        const Mipmap::Level& level = FootprintAt(tile, toPlane, centre, kGroundTaps).Source;
        const Sampler texels(level.Texels);
        const auto wrapped = [](float at, float period) {
            // With a period of 512, -10 becomes 502. The clamp keeps cvFloor within an int near
            // the horizon, where coordinates grow huge.
            return at - period * static_cast<float>(cvFloor(std::clamp(at / period, -1e6f, 1e6f)));
        };
        ForEachPixel(frame, block, level.FromPlane * toPlane, [=](cv::Vec4b* pixel, float x, float y) {
            Store(pixel, texels.At(wrapped(x, texels.Width), wrapped(y, texels.Height)));
        });
    });
    FadeToWall(frame, toPlane, cameraHeight);
}

void DrawOver(cv::Mat4b& frame, const Mipmap& texture, const Homography& toFrame) {
    const Homography toPlane = toFrame.inv();
    ForEachBlock(frame, [&](const cv::Rect& block, const cv::Vec2d& centre) {
        if (DepthAt(toPlane, centre) <= 0) return;
        const auto [level, taps, step] = FootprintAt(texture, toPlane, centre, kPrintTaps);
        const Homography toTexels = level.FromPlane * toPlane;
        const Sampler texels(level.Texels);
        const cv::Vec2d middle = Apply(toTexels, centre);
        const double reach = cv::norm(SlopeAt(toTexels, centre)) * kBlock;
        // Skips blocks that lie clear of the texture. Half a block's diagonal is about 11.3
        // pixels, so a reach of 16 leaves room for perspective.
        if (!cv::Rect2d(-reach, -reach, texels.Width + 2 * reach, texels.Height + 2 * reach).contains(middle)) return;

        ForEachPixel(frame, block, toTexels, [=, aside = cv::Vec2f(step / 2)](cv::Vec4b* pixel, float x, float y) {
            if (x < 0 || y < 0 || x > texels.Width - 1 || y > texels.Height - 1) return;
            Colour colour = texels.At(x - aside[0], y - aside[1]);
            if (taps > 1) colour = Mix(colour, texels.At(x + aside[0], y + aside[1]), kOne / 2);
            // The texel already carries its alpha, so only the frame is scaled: at alpha 127 by
            // 128/256, one half. Colours with alpha multiplied in don't exceed it, so no lane of
            // the sum passes 255.
            if (AlphaOf(colour) < 255) colour += Mix(Load(pixel), 0, AlphaOf(colour) + 1);
            Store(pixel, colour);
            (*pixel)[3] = 255;
        });
    });
}

}  // namespace kestu::tracking
