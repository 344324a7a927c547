#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/graphics/screen.h"
#include "engine/input/input.h"

namespace kestu::inline engine {

enum class Drawing { On, Off };

/// Owns the engine's parts, which are reached through their own `Current()`, and runs its frames. There is one at a
/// time. It needs an OpenGL ES 3 context only if it draws, and then for as long as it lives.
class Engine {
public:
    Engine(TextServices& text, const ScreenMetrics& screen, std::vector<std::filesystem::path> dataFolders);
    /// Quits: destroys every object and unwinds every coroutine.
    ~Engine();

    /// Runs one frame that takes `seconds`. Nothing that happens in it throws.
    void Step(float seconds, Drawing drawing = Drawing::On);

private:
    struct Parts;

    std::unique_ptr<Parts> _parts;
};

}  // namespace kestu::inline engine
