#pragma once

#include <memory>

#include "platform/window.h"

namespace kestu::platform {

struct WindowOptions {
    /// In UI units.
    Vector2Int Size{405, 720};
    /// Pixels a unit, on top of whatever scaling the desktop does.
    float Density = 1;
    /// Draws into memory, and needs no display.
    bool Offscreen = false;
};

/// A resizable window in place of a phone's screen. The mouse is a pointer; with Ctrl held it is two fingers, mirrored
/// about the place where Ctrl went down. Throws std::runtime_error, with one sentence for the user, if there is no
/// display or no OpenGL ES 3.
std::unique_ptr<Window> OpenDesktopWindow(const WindowOptions& options);

}  // namespace kestu::platform
