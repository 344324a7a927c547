#include "support/driver.h"

#include <algorithm>
#include <complex>
#include <iostream>

#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/label.h"
#include "engine/canvas/mask.h"
#include "engine/graphics/gpu.h"
#include "engine/image/codec.h"
#include "engine/pointer/handlers.h"
#include "engine/pointer/hit_test.h"
#include "engine/tasks/background.h"
#include "platform/augmentation/tracking_camera.h"
#include "platform/augmentation/tracking_engine.h"
#include "screens/login/login_window.h"

// The graphics driver keeps memory in its statics. Unloading it would make the leak checker report all of that, with
// stacks that name no library to suppress; so in tests nothing is unloaded.
extern "C" int dlclose(void* /*library*/) {
    return 0;
}

namespace kestu::test {
namespace {

/// The middle of the object on the screen, unless that is faded out or cut off.
std::optional<Vector2> VisibleCentre(const SceneObject& object) {
    const RectTransform* rect = object.FindRect();
    const auto pixel = rect ? LocalToScreen(*rect, rect->LocalRect().Center()) : std::nullopt;
    if (!pixel || !Rect{{}, Screen::Current().Size()}.Contains(*pixel)) return std::nullopt;
    for (const SceneObject* above = &object; above; above = above->Parent()) {
        const auto* group = above->FindRunning<CanvasGroup>();
        if (group && group->Alpha() == 0) return std::nullopt;
        if (!above->FindRunning<Mask>()) continue;
        const auto local = ScreenToLocal(above->GetRect(), *pixel);
        if (!local || !above->GetRect().LocalRect().Contains(*local)) return std::nullopt;
    }
    return pixel;
}

/// The control that the object is, or is a part of; failing that, the object itself.
const SceneObject& ControlOf(const SceneObject& object) {
    for (const SceneObject* above = &object; above; above = above->Parent()) {
        if (above->FindComponent<PressHandler>() || above->FindComponent<ClickHandler>()) return *above;
    }
    return object;
}

/// As on a real device, a frame is tracked before the next one, and a search takes up to a third of a second.
void WaitForTracker() {
    const auto camera = platform::TrackingEngine::Instance().MainCamera();
    if (!camera) return;
    Clock::Current().Frame() % 20 == 0 ? camera->Worker().WaitUntilIdle() : camera->Worker().WaitForFrame();
}

}  // namespace

std::vector<std::filesystem::path> TestDataFolders() {
    return {app::InstallFolder() / "test-data", app::InstallFolder() / "data"};
}

Driver::Driver(const DriverOptions& options)
    : _application({.Window = {.Size = options.Size, .Density = options.Density, .Offscreen = true},
                    .ConfigFile = options.ConfigFile,
                    .UserFolder = options.UserFolder.empty() ? _userFolder.Path() : options.UserFolder,
                    .Location = options.Location,
                    .Link = options.Link,
                    .Browser = [this](const std::string& url) { OpenedUrls.push_back(url); },
                    .FirstScene = options.Scene,
                    .DataFolders = TestDataFolders()}) {
    Step();
    if (options.PastLogin) WaitUntil([] { return !World::Current().FindFirst<screens::LoginWindow>(); });
}

Driver::~Driver() {
    if (!testing::Test::HasFailure() && std::uncaught_exceptions() == 0) return;
    Guarded([this] {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = fmt::format("{}.{}", test->test_suite_name(), test->name());
        std::ranges::replace(name, '/', '_');
        std::cerr << "The screen at the end: " << SaveScreenshot(name).string() << '\n';
        for (const std::string& text : VisibleText()) std::cerr << "  shows: " << text << '\n';
    });
}

SceneObject& Driver::Build(std::string yaml, SceneObject* parent) {
    const Ref<SceneObject> root = &_files.Build(std::move(yaml), parent);
    Step();
    return *root;
}

void Driver::Step(int frames) {
    using namespace std::chrono_literals;
    for (int i = 0; i < frames; ++i) {
        _application.Step(kFrameSeconds, Drawing::Off);
        WaitForTracker();
        for (auto patience = Patience; PendingWork::Any() && patience > 0ms; patience -= 1ms)
            std::this_thread::sleep_for(1ms);
    }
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

std::vector<std::string> Driver::VisibleText() const {
    std::vector<std::string> texts;
    for (const auto& label : World::Current().FindAll<Label>()) {
        if (label->IsRunning() && !label->Text().empty() && VisibleCentre(label->Owner()))
            texts.push_back(label->Text());
    }
    return texts;
}

bool Driver::Sees(std::string_view text) const {
    return std::ranges::count(VisibleText(), text) > 0;
}

std::optional<Vector2> Driver::TapPointOf(std::string_view labelOrName) const {
    for (const bool byLabel : {true, false}) {
        for (const SceneObject* object : World::Current().Objects()) {
            const auto* label = object->FindRunning<Label>();
            if (byLabel ? !label || label->Text() != labelOrName : object->Name() != labelOrName) continue;
            const auto pixel = VisibleCentre(*object);
            const SceneObject* hit = pixel ? ObjectUnder(*pixel) : nullptr;
            if (hit && hit->IsWithin(ControlOf(*object))) return pixel;
        }
    }
    return std::nullopt;
}

void Driver::Tap(std::string_view labelOrName) {
    for (int frames = FramesIn(3); frames > 0; --frames, Step()) {
        if (const auto pixel = TapPointOf(labelOrName)) return Tap(*pixel);
    }
    throw std::runtime_error(fmt::format("A tap cannot reach '{}'.", labelOrName));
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
