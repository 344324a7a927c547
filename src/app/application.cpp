#include "app/application.h"

#include <algorithm>
#include <thread>

#include "app/registration.h"
#include "core/configuration/kestu_configuration.h"
#include "engine/base/clock.h"
#include "engine/base/statics.h"
#include "engine/data/scene_list.h"
#include "engine/http/web_client.h"
#include "engine/media/media_source.h"

namespace kestu::app {

std::filesystem::path InstallFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

Application::Application(const Options& options)
    : _window(platform::OpenDesktopWindow(options.Window)),
      _folders(options.UserFolder),
      _storage(_folders.Data,
               options.UserFolder.empty() ? platform::KeyKeeper::SecretService : platform::KeyKeeper::File),
      _location(options.Location),
      _links(_folders.Data, options.Link),
      _browser(options.Browser),
      _engine(*_window, _window->Metrics(), options.DataFolders) {
    RegisterCoreTypes(TypeRegistry::Current());
    RegisterUiTypes(TypeRegistry::Current());
    RegisterWebAndContentTypes(TypeRegistry::Current());
    RegisterAccountTypes(TypeRegistry::Current());
    RegisterArTypes(TypeRegistry::Current());
    RegisterScreensTypes(TypeRegistry::Current());
    RegisterComposerTypes(TypeRegistry::Current());
    if (!options.ConfigFile.empty()) core::KestuConfiguration::Instance().Override(options.ConfigFile);
    const auto& configuration = core::KestuConfiguration::Instance();
    if (!configuration.TrustedAuthority().empty())
        WebClient::Current().TrustAuthority(configuration.TrustedAuthority());
    Statics::Get<MediaAccess>() = {_folders.Cache, configuration.TrustedAuthority()};
    _camera.SetSource(options.Camera.empty() ? configuration.DemoPrint() : options.Camera.string());
    if (!options.Window.Offscreen) _sound.emplace(Mixer::Current());
    if (!options.FirstScene.empty()) SceneList::Current().LoadMain(options.FirstScene);
}

bool Application::Step(float seconds, Drawing drawing) {
    if (!_window->PumpEvents()) return false;
    _engine.Step(seconds, drawing);
    return true;
}

void Application::Run() {
    using namespace std::chrono_literals;
    using Seconds = std::chrono::duration<float>;
    // A little under a sixtieth, so that it sets the pace only where the display does not.
    constexpr auto kShortestFrame = 16ms;
    // After a stall, animations go on from where they were instead of jumping to their end.
    constexpr Seconds kLongestStep = 250ms;

    for (auto previous = std::chrono::steady_clock::now();;) {
        const auto start = std::chrono::steady_clock::now();
        const Seconds step = std::min<Seconds>(start - std::exchange(previous, start), kLongestStep);
        Clock::Current().SetNow(std::chrono::system_clock::now() - std::chrono::round<std::chrono::nanoseconds>(step));

        const bool visible = _window->IsVisible();
        if (!Step(step.count(), visible ? Drawing::On : Drawing::Off)) return;
        if (visible) _window->Present();
        std::this_thread::sleep_until(start + kShortestFrame);
    }
}

}  // namespace kestu::app
