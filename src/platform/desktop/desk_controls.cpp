#include "platform/desktop/desk_controls.h"

#include <cmath>

#include "platform/camera/device_camera.h"

namespace kestu::platform {
namespace {

// For a drag across the whole window.
constexpr double kOrbitDegrees = 120;
constexpr double kSlideDistances = 1.15;  // The desk then follows the mouse.

constexpr float kKeyDrag = 0.025f;
constexpr double kZoomPerNotch = 1.1;

/// The drag, in window widths and with y down, that an arrow key stands for. A key moves the viewer and not the desk.
Vector2 DragOf(SDL_Keycode key) {
    return kKeyDrag * Vector2((key == SDLK_LEFT) - (key == SDLK_RIGHT), (key == SDLK_UP) - (key == SDLK_DOWN));
}

void Drag(tracking::Viewpoint& view, Vector2 by, bool slides) {
    if (slides) return view.Move(-by.x * kSlideDistances, by.y * kSlideDistances);
    view.Orbit(by.x * kOrbitDegrees, -by.y * kOrbitDegrees);
}

}  // namespace

void SteerDeskCamera(const SDL_Event& event, int windowWidth) {
    if (!DeviceCamera::Exists()) return;
    DeviceCamera& camera = DeviceCamera::Current();
    if (!camera.IsDesk() || !camera.IsOpen()) return;

    tracking::Viewpoint view = camera.Viewpoint();
    if (event.type == SDL_MOUSEWHEEL) {
        view.Zoom(std::pow(kZoomPerNotch, event.wheel.preciseY));
    } else if (event.type == SDL_MOUSEMOTION && (event.motion.state & (SDL_BUTTON_RMASK | SDL_BUTTON_MMASK)) != 0) {
        Drag(view, Vector2(event.motion.xrel, event.motion.yrel) / static_cast<float>(windowWidth),
             (event.motion.state & SDL_BUTTON_MMASK) != 0 || (SDL_GetModState() & KMOD_SHIFT) != 0);
    } else if (event.type == SDL_KEYDOWN && !SDL_IsTextInputActive() && DragOf(event.key.keysym.sym) != Vector2()) {
        Drag(view, DragOf(event.key.keysym.sym), (event.key.keysym.mod & KMOD_SHIFT) != 0);
    } else {
        return;
    }
    camera.SetViewpoint(view);
}

}  // namespace kestu::platform
