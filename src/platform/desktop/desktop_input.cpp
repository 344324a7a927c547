/*
 * Translates SDL events into calls on the engine's Input, where every source has a pointer id: the
 * mouse has its own, a finger takes the index of its slot, and a Ctrl drag presses two more ids as
 * a mirrored pair. Handle converts positions to pixels counted from the bottom left and sends the
 * event on by its type. The mouse's last place, the place where Ctrl went down and the centre of
 * the pair persist between events; Cancel drops the last two along with the finger slots.
 */
#include "platform/desktop/desktop_input.h"

#include <algorithm>

namespace kestu::platform {
namespace {

// Beyond the ids of any real fingers.
constexpr int kMouseFinger = 100;
constexpr int kMirroredFinger = 101;

Key KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_TAB: return Key::Tab;
        case SDLK_SPACE: return Key::Space;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_a: return Key::A;
        case SDLK_c: return Key::C;
        case SDLK_v: return Key::V;
        case SDLK_x: return Key::X;
        default: return Key::None;
    }
}

}  // namespace

void DesktopInput::Handle(const SDL_Event& event, Vector2 size, float pixelsPerUnit) {
    // SDL counts down from the top, the engine up from the bottom. In a window 720 units high at 2
    // pixels a unit, a mouse event at (10, 20) gains its half unit, (10.5, 20.5), and becomes (21,
    // 1399).
    const auto toScreen = [&](Vector2 fromTopLeft) {
        return Vector2(fromTopLeft.x, size.y - fromTopLeft.y) * pixelsPerUnit;
    };
    switch (event.type) {
        case SDL_MOUSEMOTION: _mouse = toScreen(Vector2(event.motion.x, event.motion.y) + 0.5f); return MoveMouse();
        case SDL_MOUSEBUTTONDOWN:
            _mouse = toScreen(Vector2(event.button.x, event.button.y) + 0.5f);
            if (event.button.button == SDL_BUTTON_LEFT) PressMouse(pixelsPerUnit);
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) ReleaseMouse();
            return;
        // A drag with a button held goes on past the window's edge, so only an idle mouse is moved
        // off the screen.
        case SDL_WINDOWEVENT:
            // Or else whatever the mouse passed last would go on looking hovered.
            if (event.window.event == SDL_WINDOWEVENT_LEAVE && SDL_GetMouseState(nullptr, nullptr) == 0)
                Input::Current().MovePointer(kMousePointer, Vector2(-1));
            return;
        case SDL_MOUSEWHEEL: return Input::Current().TurnWheel({event.wheel.preciseX, event.wheel.preciseY});
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return HandleFinger(event.tfinger, toScreen(Vector2(event.tfinger.x, event.tfinger.y) * size));
        case SDL_KEYDOWN:
        case SDL_KEYUP: return HandleKey(event.key);
        case SDL_TEXTINPUT: return Input::Current().TypeText(event.text.text);
        default: return;
    }
}

void DesktopInput::Cancel() {
    Input::Current().CancelPointers();
    _controlDownAt.reset();
    _mirror.reset();
    _fingers.clear();
}

void DesktopInput::PressMouse(float pixelsPerUnit) {
    Input& input = Input::Current();
    if (!_controlDownAt) return input.PressPointer(kMousePointer, _mouse);

    // Two fingers on one spot have neither distance nor direction, so they start a little apart at least.
    const float least = 16 * pixelsPerUnit;
    // Both axes shift by the least distance: at 1 pixel a unit, a press at (50, 50), right where
    // Ctrl went down, puts the centre at (34, 34) and the second finger at (18, 18).
    _mirror = glm::distance(*_controlDownAt, _mouse) >= least ? *_controlDownAt : _mouse - least;
    input.PressPointer(kMouseFinger, _mouse);
    input.PressPointer(kMirroredFinger, 2.f * *_mirror - _mouse);
}

void DesktopInput::MoveMouse() {
    Input& input = Input::Current();
    input.MovePointer(kMousePointer, _mouse);
    // The pair lasts until the button is released, even if Ctrl goes up before it.
    if (!_mirror) return;
    input.MovePointer(kMouseFinger, _mouse);
    input.MovePointer(kMirroredFinger, 2.f * *_mirror - _mouse);
}

void DesktopInput::ReleaseMouse() {
    for (const int id : {kMousePointer, kMouseFinger, kMirroredFinger}) Input::Current().ReleasePointer(id);
    _mirror.reset();
}

void DesktopInput::HandleFinger(const SDL_TouchFingerEvent& finger, Vector2 position) {
    Input& input = Input::Current();
    auto slot = std::ranges::find(_fingers, std::optional(finger.fingerId));
    if (slot == _fingers.end()) {
        // A finger that Cancel has forgotten stays ignored until it touches anew.
        if (finger.type != SDL_FINGERDOWN) return;
        slot = std::ranges::find(_fingers, std::optional<SDL_FingerID>());
        if (slot == _fingers.end()) slot = _fingers.emplace(slot);
        *slot = finger.fingerId;
        input.PressPointer(static_cast<int>(slot - _fingers.begin()), position);
    }
    const auto id = static_cast<int>(slot - _fingers.begin());
    input.MovePointer(id, position);
    if (finger.type != SDL_FINGERUP) return;
    input.ReleasePointer(id);
    // Emptied and not erased, since erasing would shift the ids of the fingers after it. The next
    // finger down takes the first empty slot.
    slot->reset();
}

void DesktopInput::HandleKey(const SDL_KeyboardEvent& key) {
    const bool control = (key.keysym.mod & KMOD_CTRL) != 0;
    // The first key event with Ctrl sets this, and repeats and other keys keep it, so the centre
    // stays put. It comes before the check below because Ctrl itself maps to no Key.
    _controlDownAt = control ? std::optional(_controlDownAt.value_or(_mouse)) : std::nullopt;

    const Key code = KeyOf(key.keysym.sym);
    if (code == Key::None) return;
    if (key.type == SDL_KEYUP) return Input::Current().ReleaseKey(code);
    Input::Current().PressKey({.Code = code, .Shift = (key.keysym.mod & KMOD_SHIFT) != 0, .Control = control},
                              key.repeat != 0);
}

}  // namespace kestu::platform
