#pragma once

#include "engine/image/bitmap.h"
#include "engine/math/vector.h"

namespace kestu::demo {

/// The trigger: a travel poster, three wide to four high.
Bitmap Poster();
/// A rounded card or button of that size in scene units, with `kPlateMargin` around it for its shadow.
Bitmap Plate(Vector2 size, float cornerRadius, unsigned colour);
constexpr float kPlateMargin = 8;

}  // namespace kestu::demo
