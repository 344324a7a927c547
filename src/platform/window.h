#pragma once

#include "engine/graphics/screen.h"
#include "engine/input/input.h"

namespace kestu::platform {

/// The device's screen, touches and keys. Its OpenGL ES 3 context is current on the main thread while it lives.
class Window : public TextServices {
public:
    virtual ScreenMetrics Metrics() const = 0;
    /// Tells the running engine what has happened since the last call: input, size, focus and pause. Also turns the
    /// screen if the engine asked for that. Returns false once the user wants to quit.
    virtual bool PumpEvents() = 0;
    /// False while nobody can see it, and drawing would be wasted.
    virtual bool IsVisible() const = 0;
    /// Shows what has been drawn.
    virtual void Present() = 0;
};

}  // namespace kestu::platform
