#pragma once

#include "demo/painter.h"

// A valley at sunrise. Each piece spans the painter's width; heights are its y.

namespace kestu::demo {

void PaintSky(Painter& painter, float horizon, Vector2 sun, Dice& dice);
void PaintCloud(Painter& painter, Vector2 centre, float width, Dice& dice);
void PaintBird(Painter& painter, Vector2 centre, float span, float beat);
/// Two ranges that stand on the horizon, and dip where the sun is.
void PaintMountains(Painter& painter, float horizon, float height, float sunX, Dice& dice);
/// From the horizon down, with boats.
void PaintLake(Painter& painter, float horizon, float sunX, Dice& dice);
/// Wooded hills with a village, from about `top` down.
void PaintShore(Painter& painter, float top, Dice& dice);

}  // namespace kestu::demo
