/*
 * Follows the scanning session through odd recognition results, a camera that is missing and a
 * backend that has died. Results are injected by raising the recogniser's own signal, so no
 * picture has to be recognised. The session is restarted by leaving for the menu and returning.
 */
#include <gmock/gmock.h>

#include "ar/session/kestu_ar_controller.h"
#include "core/managers/app_manager.h"
#include "engine/canvas/shape.h"
#include "engine/image/codec.h"
#include "platform/camera/device_camera.h"
#include "support/driver.h"
#include "support/local_backend.h"
#include "support/pixels.h"

namespace kestu::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Session : public testing::Test {
protected:
    void WaitForScanning() {
        // The scan line is looked up first because it may not exist yet, and App.Get is then not
        // asked for it.
        App.WaitUntil([&] { return World::Current().Find("Scanline") && App.Get<Shape>("Scanline").IsEnabled(); }, 600);
    }
    // The listeners run inside Raise, so what they throw comes out of this call.
    void Recognise(std::optional<std::string> metadata) const {
        World::Current().FindFirst<platform::CloudRecoBehaviour>()->NewSearchResult.Raise(
            {.Metadata = std::move(metadata)});
    }
    void Reopen() {
        // The pause in the menu lets the camera close, so that returning opens it from its present
        // source.
        for (const char* window : {"MenuWindow", "ARWindow"}) {
            core::AppManager::SetView(core::ViewRequest::Open(window));
            App.Wait(1);
        }
    }

    LocalBackend Backend;
    Driver App{{.ConfigFile = Backend.ConfigurationFile()}};
};

TEST_F(Session, BadMetadataLeavesItScanningAndAnUnknownOriginIsToldOf) {
    WaitForScanning();
    // Well-formed results without a usable trigger id are passed over in silence, as are empty and
    // absent ones. Broken JSON, a list, or an id of the wrong type throws instead, and scanning
    // must survive both.
    for (const char* useless : {"", "null", R"({"origin": "JOV"})", R"({"triggerId": null})"}) Recognise(useless);
    Recognise(std::nullopt);
    for (const char* broken : {"{", "[]", R"({"triggerId": {}})"}) EXPECT_ANY_THROW(Recognise(broken));
    App.Wait(1);
    EXPECT_TRUE(App.Get<Shape>("Scanline").IsEnabled());

    Recognise(R"({"triggerId": "old", "origin": "jov"})");
    App.WaitUntil([&] { return App.Sees("Content no longer available") && App.Sees("Login and Create"); });
    EXPECT_FALSE(App.Get<Shape>("Scanline").IsEnabled());
    App.Tap("Not Now");
    WaitForScanning();
    EXPECT_FALSE(World::Current().Find("Target old"));
    // Just the known id counts as an event, none of the useless results before it.
    App.WaitUntil([&] { return Backend.Events().size() == 1; });
}

TEST_F(Session, AMissingCameraAndADeadBackendAreLoggedOnceEach) {
    const TemporaryFolder files;
    core::AppManager::SetView(core::ViewRequest::Open("MenuWindow"));
    App.Wait(1);
    EXPECT_FALSE(platform::DeviceCamera::Current().IsOpen());

    platform::DeviceCamera::Current().SetSource(files / "missing.mp4");
    Reopen();
    App.WaitUntil([&] { return App.Logged.Contains("Vuforia Initialized: CAMERA_UNAVAILABLE"); }, 600);
    EXPECT_THAT(App.Logged.TakeErrors(), ElementsAre(HasSubstr("Failed to initialize Vuforia Engine.")));

    Backend.Kill();
    platform::DeviceCamera::Current().LayOnDesk(Quadrants(64));
    Reopen();
    App.WaitUntil([&] { return App.Logged.Contains("Network Unavailable"); }, 600);
    // Waits on after the first report, so that a repeated one would show up as a second error in
    // the list.
    App.Wait(1.2f);
    EXPECT_THAT(App.Logged.TakeErrors(),
                ElementsAre(HasSubstr("OnUpdateError() - Update Error: Network Unavailable.")));
}

}  // namespace

}  // namespace kestu::test
