#pragma once

#include <gmock/gmock.h>

#include "ar/runtime/frame_behaviour.h"
#include "ar/session/kestu_ar_controller.h"
#include "engine/bundles/archive.h"
#include "support/driver.h"
#include "support/stub_server.h"
#include "support/test_model.h"

namespace kestu::test {

/// The application on its AR screen, with a print whose tracking the test decides, held squarely before the camera.
class ShownScene : public testing::Test {
protected:
    ShownScene() { App.WaitUntil(ar::KestuARController::IsVuforiaRunning, 600); }

    /// "@/" in the pages stands for the server's address.
    void Open(std::string pages, bool tracked = true) {
        for (std::size_t at = 0; (at = pages.find("@/")) != std::string::npos;) pages.replace(at, 2, Server.Url());
        Server.Answer("/api/Response/it", R"({"data": {"areas": [{"size": [300, 300, 0], "frames": )" + pages + "}]}}");

        SceneObject& print = SceneObject::Create("Print", &Camera::Main()->Owner(), TransformKind::Plain);
        print.GetTransform().SetLocalPosition({0, 0, 400});
        print.GetTransform().SetLocalEulerAngles({-90, 0, 0});
        Target = &print.AddComponent<platform::ImageTarget>();
        Track(tracked);
        Trackable = &print.AddComponent<ar::KestuTrackableHandler>();
        Trackable->Initialize(ar::KestuTrackableProperties("it"));
    }

    void Show(std::string pages, bool tracked = true) {
        Open(std::move(pages), tracked);
        App.WaitUntil([&] { return Trackable->Scene() && !Trackable->Scene()->Areas().empty(); });
        App.Step(2);
    }

    /// A bundle's object, named "It", with "/a.glb" to use; and further widgets.
    void ShowObject(const std::string& object, const std::string& widgets = "", Archive files = {}) {
        files.insert(
            {{"manifest.yaml", "objects: {It: /it}"}, {"it.yaml", "name: It\n" + object}, {"a.glb", TestModel()}});
        Server.Answer("/it.zip", Zip(files));
        Show(
            R"([{"widgets": [{"widgetType": "AssetBundle", "assetBundle": {"objectName": "It", "androidUrl": "@/it.zip"}})" +
            widgets + "]}]");
    }

    void Track(bool tracked) const { Target->SetStatus(tracked ? platform::kTracked : platform::TargetStatus()); }
    ar::AreaBehaviour& Area() const { return *Trackable->Scene()->Areas()[0]; }
    bool IsShown(std::string_view name) const { return App.Find(name).IsActiveInHierarchy(); }

    StubServer Server;
    Driver App{{.ConfigFile = Server.ConfigurationFile()}};
    Ref<platform::ImageTarget> Target;
    Ref<ar::KestuTrackableHandler> Trackable;
};

}  // namespace kestu::test
