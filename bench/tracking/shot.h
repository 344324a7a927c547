#pragma once

#include <array>
#include <random>
#include <vector>

#include "engine/image/bitmap.h"
#include "tracking/frame.h"

// The benchmark's camera. It shares no code with the tracker, so that a mistake in one cannot hide in the other.

namespace kestu::bench {

constexpr int kFrameWidth = 1280;
constexpr int kFrameHeight = 720;

/// A grey picture, top row first.
struct Grey {
    static Grey Of(const Bitmap& bitmap);
    Bitmap ToBitmap() const;

    /// Bilinear, with whole numbers at pixel centres and the edge repeated.
    float At(double x, double y) const;
    Grey Cropped(int left, int top, int width, int height) const;
    /// Averages 2 x 2 pixels; the sides should be even.
    Grey Halved() const;

    int Width = 0, Height = 0;
    std::vector<float> Values;
};

/// How the print is held. Angles are in degrees.
struct Placement {
    /// The print's height over the frame's, were it not tilted.
    double Size = 0.5;
    /// Of its centre from the frame's, in pixels.
    double X = 0, Y = 0;
    double Tilt = 0;
    /// The direction in the frame of the axis that it tilts about.
    double TiltAxis = 0;
    double Roll = 0;
};

/// Everything that varies from frame to frame.
struct Shot {
    Placement Print;
    /// How far everything moves in the frame while the shutter is open, in pixels. The truth is half way.
    double BlurX = 0, BlurY = 0;
    /// The share of the print's width that something else lies over, and where that starts.
    double Covered = 0, CoveredFrom = 0;
    double Exposure = 1;
    /// How much brighter the right edge of the frame is than its middle.
    double Sidelight = 0;
};

struct Truth {
    std::array<tracking::Point, 4> Corners;
    /// Out of the paper, in camera space.
    tracking::Vector Normal;
    /// The share of the print that is within the frame.
    double InView;
};

class Studio {
public:
    /// `clutter` lies behind the print, and must outlive the studio.
    Studio(const Grey& picture, const Grey& clutter, unsigned seed);

    /// With sensor noise, and through JPEG.
    tracking::Frame Take(const Shot& shot);
    Truth TruthOf(const Placement& placement) const;

private:
    void DrawPrint(const Shot& shot, Grey& frame) const;

    std::vector<Grey> _sizes;
    double _height;
    const Grey& _clutter;
    std::mt19937 _random;
};

}  // namespace kestu::bench
