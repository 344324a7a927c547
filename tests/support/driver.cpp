#include "support/driver.h"

#include <algorithm>
#include <complex>
#include <iostream>

#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "engine/graphics/gpu.h"
#include "engine/image/codec.h"

// The graphics driver keeps memory in its statics. Unloading it would make the leak checker report all of that, with
// stacks that name no library to suppress; so in tests nothing is unloaded.
extern "C" int dlclose(void* /*library*/) {
    return 0;
}

namespace kestu::test {

std::vector<std::filesystem::path> TestDataFolders() {
    return {app::InstallFolder() / "test-data", app::InstallFolder() / "data"};
}

Driver::Driver(const DriverOptions& options)
    : _application({.Window = {.Size = options.Size, .Density = options.Density, .Offscreen = true},
                    .FirstScene = options.Scene,
                    .DataFolders = TestDataFolders()}) {
    Step();
}

Driver::~Driver() {
    if (!testing::Test::HasFailure() && std::uncaught_exceptions() == 0) return;
    Guarded([this] {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = fmt::format("{}.{}", test->test_suite_name(), test->name());
        std::ranges::replace(name, '/', '_');
        std::cerr << "The screen at the end: " << SaveScreenshot(name).string() << '\n';
    });
}

SceneObject& Driver::Build(std::string yaml, SceneObject* parent) {
    const Ref<SceneObject> root = &_files.Build(std::move(yaml), parent);
    Step();
    return *root;
}

void Driver::Step(int frames) {
    for (int i = 0; i < frames; ++i) _application.Step(kFrameSeconds, Drawing::Off);
}

void Driver::WaitUntil(const std::function<bool()>& condition, float timeoutSeconds) {
    for (int frames = FramesIn(timeoutSeconds); !condition(); Step()) {
        if (frames-- == 0) throw std::runtime_error(fmt::format("Still waiting after {} s.", timeoutSeconds));
    }
}

SceneObject& Driver::Find(std::string_view path) const {
    const auto slash = path.find('/');
    for (SceneObject* object : World::Current().Objects(Among::All)) {
        if (object->Name() != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return *object;
        if (SceneObject* below = FindDescendant(*object, path.substr(slash + 1))) return *below;
    }
    throw std::runtime_error(fmt::format("There is no object '{}'.", path));
}

Vector2 Driver::PointOn(std::string_view path, Vector2 share) const {
    const RectTransform& rect = Find(path).GetRect();
    const auto point = LocalToScreen(rect, rect.LocalRect().At(share));
    if (!point) throw std::runtime_error(fmt::format("'{}' is not on the screen.", path));
    return *point;
}

void Driver::Deliver() {
    do {
        Step();
    } while (Input::Current().HasBacklog());
}

void Driver::Press(Vector2 point, int pointer) {
    Input::Current().PressPointer(pointer, point);
    Deliver();
}

void Driver::MoveTo(Vector2 point, float seconds, int pointer) {
    const auto pressed = Input::Current().FindPointer(pointer);
    if (!pressed) throw std::runtime_error("The pointer is not down.");
    const int frames = std::max(1, FramesIn(seconds));
    for (int frame = 1; frame <= frames; ++frame) {
        Input::Current().MovePointer(
            pointer, glm::mix(pressed->Position, point, static_cast<float>(frame) / static_cast<float>(frames)));
        Deliver();
    }
}

void Driver::Release(int pointer) {
    Input::Current().ReleasePointer(pointer);
    Deliver();
}

void Driver::Tap(Vector2 point) {
    Press(point);
    Release();
}

void Driver::Drag(Vector2 from, Vector2 to) {
    Press(from);
    MoveTo(to);
    Wait(0.25f);
    Release();
}

void Driver::Pinch(Vector2 centre, Vector2 fromArm, Vector2 toArm) {
    constexpr int kFrames = 15;
    const std::complex from(fromArm.x, fromArm.y), to(toArm.x, toArm.y);
    Press(centre + fromArm, 0);
    Press(centre - fromArm, 1);
    for (int frame = 1; frame <= kFrames; ++frame) {
        const std::complex arm = from * std::pow(to / from, static_cast<float>(frame) / kFrames);
        Input::Current().MovePointer(0, centre + Vector2(arm.real(), arm.imag()));
        Input::Current().MovePointer(1, centre - Vector2(arm.real(), arm.imag()));
        Deliver();
    }
    Input::Current().ReleasePointer(0);
    Release(1);
}

void Driver::TurnWheel(Vector2 point, Vector2 notches) {
    Input::Current().MovePointer(kMousePointer, point);
    Input::Current().TurnWheel(notches);
    Deliver();
}

void Driver::Type(std::string text) {
    Input::Current().TypeText(std::move(text));
    Deliver();
}

void Driver::PressKey(const Keystroke& key) {
    Input::Current().PressKey(key);
    Deliver();
    Input::Current().ReleaseKey(key.Code);
    Deliver();
}

Bitmap Driver::Screenshot() {
    _application.Step(0, Drawing::On);
    return Gpu::Current().ReadScreen();
}

std::filesystem::path Driver::SaveScreenshot(std::string_view name) {
    const auto file = app::InstallFolder() / "screenshots" / fmt::format("{}.png", name);
    std::filesystem::create_directories(file.parent_path());
    SaveImage(Screenshot(), file);
    return file;
}

}  // namespace kestu::test
