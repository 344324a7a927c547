#pragma once

#include "tracking/vision/mipmap.h"

namespace kestu::tracking {

/// Oak boards that repeat without a seam.
Mipmap WoodTexture();

/// The opaque picture as a print of the given height, amid the soft shadow that it casts.
Mipmap PrintTexture(const cv::Mat4b& picture, double height);

}  // namespace kestu::tracking
