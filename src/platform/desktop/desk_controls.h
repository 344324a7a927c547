#pragma once

#include <SDL.h>

namespace kestu::platform {

/// Moves the camera over the simulated desk while that is being filmed, with what neither touches nor typing use: the
/// right button or the arrow keys walk round the print, the middle button or Shift slide, and the wheel comes closer.
void SteerDeskCamera(const SDL_Event& event, int windowWidth);

}  // namespace kestu::platform
