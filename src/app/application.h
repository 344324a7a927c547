#pragma once

#include "engine/engine.h"
#include "platform/browser.h"
#include "platform/camera/device_camera.h"
#include "platform/desktop/capture/desktop_camera_capture.h"
#include "platform/desktop/capture/desktop_gallery.h"
#include "platform/desktop/desktop_java_bridge.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/sound_output.h"
#include "platform/links/link_inbox.h"
#include "platform/location.h"
#include "platform/storage.h"
#include "platform/user_folders.h"

namespace kestu::app {

/// The folder above the one that the running program is in.
std::filesystem::path InstallFolder();

struct Options {
    platform::WindowOptions Window;
    /// Settings that go on top of the data folder's `KestuConfiguration`; empty for none.
    std::filesystem::path ConfigFile;
    /// Takes all that the application keeps; empty for the XDG folders and the Secret Service.
    std::filesystem::path UserFolder;
    /// A V4L2 device, a video file or a picture; empty for the configuration's `demoPrint`.
    std::filesystem::path Camera;
    /// Where the device is; without it, location is not enabled.
    std::optional<platform::LocationFix> Location;
    /// A shared link to open; empty for none.
    std::string Link;
    platform::Browser::Launcher Browser = platform::LaunchDefaultProgram;
    /// Empty starts with no scene.
    std::string FirstScene = "/scenes/main";
    std::vector<std::filesystem::path> DataFolders{InstallFolder() / "data"};
};

/// The whole program: a window, the engine and the first scene.
class Application {
public:
    /// Throws, with a message for the user, if the window cannot open or the configuration or the first scene is
    /// broken.
    explicit Application(const Options& options);

    /// Runs frames in real time until the user quits.
    void Run();
    /// Runs one frame, and leaves it unpresented. Returns false once the user wants to quit.
    bool Step(float seconds, Drawing drawing);

private:
    std::unique_ptr<platform::Window> _window;
    platform::UserFolders _folders;
    platform::Storage _storage;
    platform::DeviceLocation _location;
    platform::LinkInbox _links;
    platform::Browser _browser;
    platform::DesktopJavaBridge _java;
    platform::DeviceCamera _camera;
    platform::DesktopCameraCapture _capture;
    platform::DesktopGallery _gallery;
    Engine _engine;
    std::optional<platform::SoundOutput> _sound;
};

}  // namespace kestu::app
