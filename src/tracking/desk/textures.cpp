#include "tracking/desk/textures.h"

#include <opencv2/imgproc.hpp>

#include "tracking/vision/pixels.h"

namespace kestu::tracking {
namespace {

constexpr int kWoodTexels = 1536;
// In widths of the print.
constexpr double kWoodExtent = 4;
constexpr int kBoards = 8;
const cv::Vec4f kLightWood(208, 172, 128, 255), kDarkWood(146, 104, 66, 255);

// More would not show from the nearest that the camera comes; less is enlarged, for the paper's edge to stay sharp.
constexpr double kMaxPrintPixels = 1600 * 1200;
constexpr int kMinPrintSide = 512;
// Shares of the print's longer side.
constexpr double kShadowBlur = 0.009, kShadowDrop = 0.006, kMargin = 0.06;
constexpr double kShadowOpacity = 0.45;

// Smooth noise of unit strength with this many bumps across and down, which wraps at the edges.
cv::Mat1f Bumps(cv::RNG& random, int across, int down) {
    cv::Mat1f knots(down, across), padded, smooth;
    random.fill(knots, cv::RNG::NORMAL, 0, 1);
    constexpr int kPadding = 2;
    cv::copyMakeBorder(knots, padded, kPadding, kPadding, kPadding, kPadding, cv::BORDER_WRAP);
    const cv::Size cell(kWoodTexels / across, kWoodTexels / down);
    cv::resize(padded, smooth, {}, cell.width, cell.height, cv::INTER_CUBIC);
    return smooth({cell.width * kPadding, cell.height * kPadding, kWoodTexels, kWoodTexels});
}

}  // namespace

Mipmap WoodTexture() {
    constexpr int kBoardRows = kWoodTexels / kBoards;
    cv::RNG random;
    // Growth rings run along the boards and wander; fibres and pores are finer streaks the same way.
    const cv::Mat1f wander = Bumps(random, 4, 16) * 1.1 + Bumps(random, 16, 48) * 0.12;
    const cv::Mat1f streaks =
        Bumps(random, 4, 96) * 0.05 + Bumps(random, 16, 512) * 0.05 + Bumps(random, 128, 768) * 0.04;

    cv::Mat4b wood(kWoodTexels, kWoodTexels);
    for (int board = 0; board < kBoards; ++board) {
        const float tone = random.uniform(0.15f, 0.35f), ringsPerRow = random.uniform(0.05f, 0.09f);
        const int offset = random.uniform(0, kWoodTexels);
        for (int row = 0; row < kBoardRows; ++row) {
            const int y = board * kBoardRows + row;
            const float joint = row == kBoardRows - 1 || row == 0 ? 0.4f : 0;
            for (int x = 0; x < kWoodTexels; ++x) {
                const float rings = static_cast<float>(row) * ringsPerRow + wander(y, (x + offset) % kWoodTexels);
                const float ring = rings - static_cast<float>(cvFloor(rings)),
                            lateWood = ring * ring * ring * (1 - ring);
                const float darkness = tone + 2 * lateWood + streaks(y, (x + offset) % kWoodTexels) + joint;
                wood(y, x) = kLightWood + (kDarkWood - kLightWood) * darkness;
            }
        }
    }
    return {wood, {kWoodExtent, kWoodExtent}};
}

Mipmap PrintTexture(const cv::Mat4b& picture, double height) {
    cv::Mat print = ShrinkTo(picture, kMaxPrintPixels);
    if (const int times = kMinPrintSide / std::max(print.cols, print.rows); times > 1) {
        cv::resize(print, print, {}, times, times, cv::INTER_CUBIC);
    }
    const int side = std::max(print.cols, print.rows), margin = cvCeil(side * kMargin);
    const cv::Rect paper({margin, margin}, print.size());

    cv::Mat1b shadow(print.size() + cv::Size(2 * margin, 2 * margin), 0);
    shadow(paper + cv::Point(0, cvRound(side * kShadowDrop))) = cvRound(255 * kShadowOpacity);
    cv::GaussianBlur(shadow, shadow, {}, side * kShadowBlur);
    cv::Mat4b texture(shadow.size(), cv::Vec4b());
    cv::insertChannel(shadow, texture, 3);
    print.copyTo(texture(paper));
    return {texture, {1. * texture.cols / print.cols, height * texture.rows / print.rows}};
}

}  // namespace kestu::tracking
