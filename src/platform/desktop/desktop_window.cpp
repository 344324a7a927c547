/*
 * Opens an SDL window with an OpenGL ES 3 context and runs it as the engine's Window. PumpEvents
 * turns the window if the wanted orientation has changed, hands each waiting event to the desk
 * camera and the input, and window events to the World as well, then gives Screen the new metrics.
 * Present shows what was drawn. SDL must start before the window and outlive it, which the order
 * of DesktopWindow's members ensures.
 */
#include "platform/desktop/desktop_window.h"

#include <string_view>

#include <SDL.h>
#include <fmt/core.h>
#include <malloc.h>

#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "platform/desktop/desk_controls.h"
#include "platform/desktop/desktop_input.h"

namespace kestu::platform {
namespace {

constexpr float kDpiOfOnePixelPerUnit = 160;
constexpr int kMinimumSide = 320;

// SDL keeps only its latest error, so this must follow the failed call at once.
[[noreturn]] void FailWithReason(std::string_view problem) {
    throw std::runtime_error(fmt::format("{} ({}).", problem, SDL_GetError()));
}

/// A software renderer allocates and frees megabytes in every frame. By default they may go back to the kernel each
/// time, and faulting them in again then takes longer than the drawing. With that much kept, every thread's own arena
/// would keep its own high-water mark, and the process would grow as decoders come and go: one arena serves them all.
void KeepFrameMemory() {
    // Blocks under 8 MiB come from the heap, whose top is trimmed only once more than 32 MiB lie
    // free there. A 405 by 720 frame at four bytes a pixel takes about 1.2 MB, and so stays at
    // hand for the next.
    mallopt(M_MMAP_THRESHOLD, 8 << 20);
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
    mallopt(M_ARENA_MAX, 1);
}

class VideoSystem {
public:
    explicit VideoSystem(bool offscreen) {
        // Offscreen overrides even the SDL_VIDEODRIVER environment variable, while the default for
        // a display gives way to it.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, offscreen ? "offscreen" : "x11,wayland",
                                offscreen ? SDL_HINT_OVERRIDE : SDL_HINT_DEFAULT);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
        // Fingers have events of their own; as mouse events too, each touch would count twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) FailWithReason("Kestu needs a display, and found none");
    }
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;
    ~VideoSystem() { SDL_Quit(); }
};

using WindowHandle = std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)>;

WindowHandle MakeWindow(Vector2Int size) {
    WindowHandle window(SDL_CreateWindow("Kestu", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
                        SDL_DestroyWindow);
    // SDL enlarges a window that is below its minimum, so a small size lowers the minimum with it:
    // 240 by 426 gets a minimum of 240 by 320.
    if (window) SDL_SetWindowMinimumSize(window.get(), std::min(size.x, kMinimumSide), std::min(size.y, kMinimumSide));
    return window;
}

class DesktopWindow final : public Window {
public:
    explicit DesktopWindow(const WindowOptions& options)
        : _video(options.Offscreen),
          _density(options.Density),
          _surfaceKeepsItsSize(std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
        // SDL uses these attributes when it makes the window and the context, so they must be set
        // before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
            SDL_GL_SetAttribute(channel, 8);

        _window = MakeWindow(glm::round(Vector2(options.Size) * _density));
        if (_window) _context.reset(SDL_GL_CreateContext(_window.get()));
        if (!_context) FailWithReason("Kestu needs OpenGL ES 3, which this display does not offer");

        SDL_GL_SetSwapInterval(1);
        // SDL may start with text input on, and typed text should come only after SetTextEntry
        // asks for it.
        SDL_StopTextInput();
    }

    ScreenMetrics Metrics() const override {
        Vector2Int pixels;
        SDL_GL_GetDrawableSize(_window.get(), &pixels.x, &pixels.y);
        // At density 2, a window 810 units wide with 1620 pixels across has a scaling of 2, and so
        // 160 * 2 * 2 = 640 dpi.
        const float scaling = static_cast<float>(pixels.x) / static_cast<float>(Size().x);
        return {.Size = pixels, .Dpi = kDpiOfOnePixelPerUnit * _density * scaling, .SafeArea = {{0, 0}, pixels}};
    }

    bool PumpEvents() override {
        // The exchange records the wish even if the turn fails, so a failed turn is not tried
        // again in every frame.
        if (const auto wanted = Screen::Current().Orientation(); std::exchange(_orientation, wanted) != wanted) Turn();

        bool quit = false;
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
            quit |= event.type == SDL_QUIT;
            if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window);
            SteerDeskCamera(event, Size().x);
            _input.Handle(event, Size(), static_cast<float>(Metrics().Size.x) / static_cast<float>(Size().x));
        }
        Screen::Current().SetMetrics(Metrics());
        return !quit;
    }

    bool IsVisible() const override {
        return (SDL_GetWindowFlags(_window.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
    }

    void Present() override { SDL_GL_SwapWindow(_window.get()); }

    std::string Clipboard() const override {
        const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
        return text ? text.get() : "";
    }

    void SetClipboard(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
    void SetTextEntry(bool active) override { active ? SDL_StartTextInput() : SDL_StopTextInput(); }

private:
    /// Swaps the window's sides. The offscreen driver's surface keeps the size that it was made with, so there the
    /// window is made anew around the same context.
    void Turn() {
        const Vector2Int turned(Size().y, Size().x);
        if (!_surfaceKeepsItsSize) return SDL_SetWindowSize(_window.get(), turned.x, turned.y);

        WindowHandle window = MakeWindow(turned);
        if (!window || SDL_GL_MakeCurrent(window.get(), _context.get()) != 0) {
            LogError("Desktop Window - It cannot turn, and keeps its size ({}).", SDL_GetError());
            SDL_GL_MakeCurrent(_window.get(), _context.get());
            return;
        }
        // The old window is destroyed only here, once the context is current on the new one.
        _window = std::move(window);
    }

    Vector2Int Size() const {
        Vector2Int size;
        SDL_GetWindowSize(_window.get(), &size.x, &size.y);
        return size;
    }

    void HandleWindowEvent(const SDL_WindowEvent& event) {
        World& world = World::Current();
        switch (event.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: return world.SetFocused(true);
            // What is released while another window has the focus may not be reported here, so
            // held pointers are cancelled now.
            case SDL_WINDOWEVENT_FOCUS_LOST: _input.Cancel(); return world.SetFocused(false);
            case SDL_WINDOWEVENT_MINIMIZED: return world.SetPaused(true);
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: return world.SetPaused(false);
            default: return;
        }
    }

    // Members are destroyed from the last to the first: the context, then its window, then SDL
    // itself.
    VideoSystem _video;
    WindowHandle _window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> _context{nullptr, SDL_GL_DeleteContext};
    DesktopInput _input;
    float _density;
    // Asked of the running driver and not of the options, since the environment can choose the
    // offscreen driver too.
    bool _surfaceKeepsItsSize;
    ScreenOrientation _orientation = ScreenOrientation::Portrait;
};

}  // namespace

std::unique_ptr<Window> OpenDesktopWindow(const WindowOptions& options) {
    // Comes first, so that the limits hold before SDL allocates or starts threads.
    KeepFrameMemory();
    return std::make_unique<DesktopWindow>(options);
}

}  // namespace kestu::platform
