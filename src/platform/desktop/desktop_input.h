#pragma once

#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/input/input.h"

namespace kestu::platform {

/// Turns the desktop's mouse, touch and key events into the engine's input.
class DesktopInput {
public:
    /// `size` is the window's in the desktop's units, and `pixelsPerUnit` how many pixels one of those is.
    void Handle(const SDL_Event& event, Vector2 size, float pixelsPerUnit);
    void Cancel();

private:
    void PressMouse(float pixelsPerUnit);
    void MoveMouse();
    void ReleaseMouse();
    void HandleFinger(const SDL_TouchFingerEvent& finger, Vector2 position);
    void HandleKey(const SDL_KeyboardEvent& key);

    Vector2 _mouse;
    std::optional<Vector2> _controlDownAt;
    std::optional<Vector2> _mirror;                     // Set while the mouse stands for two fingers.
    std::vector<std::optional<SDL_FingerID>> _fingers;  // The index is the pointer id.
};

}  // namespace kestu::platform
