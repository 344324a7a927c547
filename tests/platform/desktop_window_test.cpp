/*
 * Pushes raw SDL events into a window that runs frame by frame and checks what Screen and Input
 * make of them. The helpers build one event apiece and hand it to Send, which queues it and steps
 * a frame, so an expectation can follow at once. Positions come out in pixels counted from the
 * bottom left, and for the mouse at the centre of a pixel.
 */
#include <SDL.h>

#include "support/driver.h"
#include "support/pixels.h"

namespace kestu::test {
namespace {

/// Feeds the window the events that a desktop would.
class DesktopWindow : public testing::Test {
protected:
    void Send(SDL_Event event) {
        SDL_PushEvent(&event);
        Driven.Step();
    }
    void MoveMouse(int x, int y) { Send({.motion = {.type = SDL_MOUSEMOTION, .x = x, .y = y}}); }
    void Button(Uint32 type, int x, int y) {
        Send({.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = x, .y = y}});
    }
    void Finger(Uint32 type, SDL_FingerID id, float x) {
        Send({.tfinger = {.type = type, .fingerId = id, .x = x, .y = 0.25f}});
    }
    void WindowEvent(Uint8 what) { Send({.window = {.type = SDL_WINDOWEVENT, .event = what}}); }

    static std::span<const Pointer> Pointers() { return Input::Current().Pointers(); }

    Driver Driven{{.Scene = "", .Size = {200, 300}, .Density = 2}};
};

TEST_F(DesktopWindow, ReportsItsPixelsAndDensity) {
    EXPECT_EQ(Screen::Current().Size(), Vector2Int(400, 600));
    EXPECT_EQ(Screen::Current().Dpi(), 320);

    Screen::Current().SetOrientation(ScreenOrientation::LandscapeLeft);
    Driven.Step(2);
    EXPECT_EQ(Screen::Current().SafeArea(), (Rect{{0, 0}, {600, 400}}));
}

TEST_F(DesktopWindow, TheMouseCountsFromTheBottomAndLosingTheFocusCancelsIt) {
    Button(SDL_MOUSEBUTTONDOWN, 10, 0);
    // Row 0 is the top one of 600, so its centre lies 600 - 0 - 0.5 = 599.5 above the bottom.
    EXPECT_THAT(Input::Current().FindPointer(kMousePointer).value().Position, IsNear(Vector2(10.5f, 599.5f)));
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(Input::Current().FindPointer(kMousePointer).value().Phase, PointerPhase::Cancelled);
}

TEST_F(DesktopWindow, ControlMakesTheMouseTwoMirroredFingers) {
    MoveMouse(200, 299);
    Send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_LCTRL, .mod = KMOD_LCTRL}}});
    Button(SDL_MOUSEBUTTONDOWN, 250, 299);
    MoveMouse(280, 289);
    ASSERT_EQ(Input::Current().TouchCount(), 2);
    // The fingers mirror each other about (200.5, 300.5), where the mouse was when Control went
    // down, not where the button did: 2 * 200.5 - 280.5 = 120.5 and 2 * 300.5 - 310.5 = 290.5.
    EXPECT_THAT(Pointers()[0].Position, IsNear(Vector2(280.5f, 310.5f)));
    EXPECT_THAT(Pointers()[1].Position, IsNear(Vector2(120.5f, 290.5f)));

    Send({.key = {.type = SDL_KEYUP, .keysym = {.sym = SDLK_LCTRL}}});
    Button(SDL_MOUSEBUTTONUP, 280, 289);
    Driven.Step();
    EXPECT_TRUE(Pointers().empty()) << "letting go of Control first must not leave fingers down";
}

TEST_F(DesktopWindow, FingersTakeTheLowestFreeId) {
    Finger(SDL_FINGERDOWN, 77, 0.1f);
    Finger(SDL_FINGERDOWN, 78, 0.2f);
    Finger(SDL_FINGERUP, 77, 0.1f);
    // Finger 77 gave id 0 back, so 79 gets it while 78 keeps 1. Coordinates are fractions from the
    // top left: 0.5 * 400 = 200 and (1 - 0.25) * 600 = 450.
    Finger(SDL_FINGERDOWN, 79, 0.5f);
    EXPECT_THAT(Input::Current().FindPointer(0).value().Position, IsNear(Vector2(200, 450)));
    EXPECT_THAT(Input::Current().FindPointer(1).value().Position, IsNear(Vector2(80, 450)));
}

}  // namespace
}  // namespace kestu::test
