/*
 * Builds the engine's parts, drives frames through them and shuts them down. A frame sets time and
 * input first, then runs pointer events, object updates, tasks and tweens; late updates and layout
 * follow, so drawing sees their results. End-of-frame tasks, pending destruction and the
 * collection of background work close it.
 */
#include "engine/engine.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/canvas/renderer.h"
#include "engine/data/resources.h"
#include "engine/data/scene_list.h"
#include "engine/data/type_registry.h"
#include "engine/engine_types.h"
#include "engine/graphics/gpu.h"
#include "engine/http/web_client.h"
#include "engine/layout/layout.h"
#include "engine/media/mixer.h"
#include "engine/pointer/event_system.h"
#include "engine/scene/world.h"
#include "engine/tasks/background.h"
#include "engine/tasks/scheduler.h"
#include "engine/text/typography.h"
#include "engine/tween/animation.h"

namespace kestu::inline engine {

/// Each may use those above it until it is gone.
struct Engine::Parts {
    Parts(TextServices& text, const ScreenMetrics& screen, std::vector<std::filesystem::path> dataFolders)
        : Display(screen), Controls(text), Data(std::move(dataFolders)) {}

    Clock Time;
    Screen Display;
    Input Controls;
    Gpu Graphics;
    Typography Fonts;
    Mixer Sound;
    Workers Background;
    WebClient Web;
    Scheduler Tasks;
    TweenPlayer Tweens;
    TypeRegistry Types;
    EventSystem Events;
    Statics Globals;
    World Objects;
    DataFolder Data;
    SceneList Scenes;
    Renderer Painter;
};

Engine::Engine(TextServices& text, const ScreenMetrics& screen, std::vector<std::filesystem::path> dataFolders)
    : _parts(std::make_unique<Parts>(text, screen, std::move(dataFolders))) {
    // The constructors of all parts, `Data` and `Scenes` included, have run by now, so none of
    // them can count on these types being registered.
    RegisterEngineTypes(_parts->Types);
}

Engine::~Engine() {
    // Both shutdowns run while every part is still alive. Left to the members' destructors,
    // `Painter`, `Scenes` and `Data` would be gone before `Objects`.
    _parts->Objects.Shutdown();
    _parts->Tasks.Shutdown();
}

void Engine::Step(float seconds, Drawing drawing) {
    Parts& parts = *_parts;
    parts.Time.BeginFrame(seconds);
    parts.Controls.BeginFrame();
    for (Canvas* canvas : Canvas::Roots()) canvas->FitToScreen();

    parts.Events.Update();
    parts.Objects.Update();
    parts.Tasks.Run(Scheduler::Step::Tasks);
    parts.Tweens.Update();
    parts.Objects.LateUpdate();
    LayOutWorld();
    // Turning drawing off skips only this call; layout and end-of-frame tasks still run.
    if (drawing == Drawing::On) Guarded([&] { parts.Painter.DrawFrame(); });
    parts.Tasks.Run(Scheduler::Step::EndOfFrame);
    parts.Objects.DestroyPending();
    parts.Background.Collect();
}

}  // namespace kestu::inline engine
