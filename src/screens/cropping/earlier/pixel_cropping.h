#pragma once

#include "engine/graphics/texture.h"
#include "engine/scene/rect_transform.h"

namespace kestu::screens {

// Cropping in main memory: the picture is set in a transparent margin, so that it keeps its corners when it is turned.

/// In the picture's proportions, with its diagonal as the shorter side.
Vector2 PaddedSize(const Texture& picture, int diagonal);
/// Throws std::length_error for a picture so narrow that its margin would fill the memory.
Bitmap Padded(const Bitmap& picture, Vector2Int size);
/// Anticlockwise about its middle, by the whole degrees of the rectangle's own turn, and at the same size.
Bitmap TurnedLike(Bitmap picture, const RectTransform& turned);

/// A texture of one pixel at least. Where it reaches outside the picture it is transparent.
std::shared_ptr<Texture> CutOut(const Bitmap& picture, Vector2 from, Vector2 size);
/// Where a point lies in a centred rectangle, from 0 to 1.
Vector2 ShareOf(Vector2 point, Vector2 size);
/// The rectangle of an unturned selection, as shares of the centred area that it lies in.
Rect ShareOf(const RectTransform& selection, Vector2 areaSize);

}  // namespace kestu::screens
