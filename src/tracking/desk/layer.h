#pragma once

#include "tracking/vision/mipmap.h"

// Draws textures that lie on the print's plane. Their texels are RGBA with the alpha multiplied in.

namespace kestu::tracking {

/// Fills the frame with `tile`, repeated, fading into a plain wall towards the horizon.
void DrawGround(cv::Mat4b& frame, const Mipmap& tile, const Homography& toFrame, double cameraHeight);

/// Blends `texture`, whose rim should be transparent, over the frame.
void DrawOver(cv::Mat4b& frame, const Mipmap& texture, const Homography& toFrame);

}  // namespace kestu::tracking
