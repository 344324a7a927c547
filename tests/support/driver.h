#pragma once

#include <cmath>
#include <functional>

#include "app/application.h"
#include "engine/image/bitmap.h"
#include "engine/scene/world.h"
#include "engine/tasks/task.h"
#include "support/log_check.h"
#include "support/memory_files.h"
#include "support/temporary_folder.h"

namespace kestu::test {

constexpr float kFrameSeconds = 1.f / 60;

inline int FramesIn(float seconds) {
    return static_cast<int>(std::lround(seconds / kFrameSeconds));
}

/// tests/data, then the application's own.
std::vector<std::filesystem::path> TestDataFolders();

struct DriverOptions {
    /// Empty starts with no scene, for a test that builds its own.
    std::string Scene = app::Options().FirstScene;
    Vector2Int Size{360, 640};
    float Density = 1;
    /// Such as `LocalBackend::ConfigurationFile()`.
    std::filesystem::path ConfigFile;
    /// For a test that starts the application twice; empty for a new one.
    std::filesystem::path UserFolder;
    std::optional<platform::LocationFix> Location;
    /// As the program's argument.
    std::string Link;
    /// Whether to wait until the login window has signed in by itself, and has led on.
    bool PastLogin = true;
};

/// Runs the real application without a display, and uses it as a person would. Time passes only as it steps frames.
/// Points are pixels from the bottom left. What it cannot do throws; a failed test leaves a screenshot and
/// the visible text.
class Driver {
public:
    explicit Driver(const DriverOptions& options = {});
    ~Driver();

    /// Adds objects written in the test itself, and lets them settle for a frame.
    SceneObject& Build(std::string yaml, SceneObject* parent = nullptr);

    /// After each frame it gives `PendingWork` a moment of real time, so the network and other threads seem quick.
    void Step(int frames = 1);
    void Wait(float seconds) { Step(FramesIn(seconds)); }
    void WaitUntil(const std::function<bool()>& condition, float timeoutSeconds = 10);
    /// Steps until the task is done, and gives its result or throws its failure.
    template <class T>
    T Await(const Task<T>& task) {
        WaitUntil([&] { return task.IsDone(); });
        return task.Result();
    }

    /// The first object of that name, active or not; "Header/Title" looks below it.
    SceneObject& Find(std::string_view path) const;
    template <class T>
    T& Get(std::string_view path) const {
        return *Find(path).GetComponent<T>();
    }
    /// The pixel at a share of an object's rectangle.
    Vector2 PointOn(std::string_view path, Vector2 share = {0.5f, 0.5f}) const;

    /// The texts that a person could read now: drawn, not faded out, and on the screen. Other things may cover them.
    std::vector<std::string> VisibleText() const;
    bool Sees(std::string_view text) const;

    /// Taps the label with that text, or else the object of that name, once a tap there would reach it. Throws if it is
    /// missing or stays covered.
    void Tap(std::string_view labelOrName);
    bool CanTap(std::string_view labelOrName) const { return TapPointOf(labelOrName).has_value(); }

    void Press(Vector2 point, int pointer = 0);
    /// In a straight line, at an even speed.
    void MoveTo(Vector2 point, float seconds = 0.25f, int pointer = 0);
    void Release(int pointer = 0);
    void Tap(Vector2 point);
    /// Comes to rest before it lets go, so nothing is flung.
    void Drag(Vector2 from, Vector2 to);
    /// Two fingers, at `centre` plus and minus an arm that turns and stretches from `fromArm` to `toArm`.
    void Pinch(Vector2 centre, Vector2 fromArm, Vector2 toArm);
    void TurnWheel(Vector2 point, Vector2 notches);
    void Type(std::string text);
    void PressKey(const Keystroke& key);
    void Back() { PressKey({.Code = Key::Escape}); }

    /// Draws a frame in which no time passes.
    Bitmap Screenshot();
    /// Writes screenshots/<name>.png in the build folder.
    std::filesystem::path SaveScreenshot(std::string_view name);

    /// The real time that `PendingWork` gets after a frame.
    std::chrono::milliseconds Patience{100};
    LogCheck Logged;
    /// What has been sent to the browser, which is not really started.
    std::vector<std::string> OpenedUrls;

private:
    void Deliver();
    std::optional<Vector2> TapPointOf(std::string_view labelOrName) const;

    TemporaryFolder _userFolder;
    app::Application _application;
    MemoryFiles _files;
};

}  // namespace kestu::test
