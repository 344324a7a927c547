#pragma once

#include <gmock/gmock.h>

#include "content/services/services.h"
#include "core/managers/app_manager.h"
#include "core/managers/service_manager.h"
#include "screens/api/media_library_window_properties.h"
#include "screens/media/content_cell.h"
#include "support/file_dialog.h"
#include "support/pixels.h"
#include "support/sign_in.h"

namespace kestu::test {

/// The application, with a user who has signed in to a backend of its own.
struct SignedIn {
    SignedIn() { SignIn(App, Backend); }

    template <class T>
    static T& Service() {
        return *core::ServiceManager::GetService<T>();
    }

    void WaitFor(std::string_view text) {
        App.WaitUntil([&] { return App.Sees(text); }, 60);
    }

    /// Lets fades and transitions end first.
    void Look(std::string_view name) {
        App.Wait(0.6f);
        App.SaveScreenshot(name);
    }

    Pixel SeenAt(std::string_view object, Vector2 share = {0.5f, 0.5f}) {
        const Vector2Int point = App.PointOn(object, share);
        return App.Screenshot().At(point.x, point.y);
    }

    std::string Download(const std::string& url) const { return Backend.Send("GET", url).Body; }

    std::shared_ptr<content::Scene> AddScene(const std::string& name, Bitmap picture) {
        const auto trigger =
            App.Await(Service<content::ITriggerService>().Add(std::make_shared<Texture>(std::move(picture))));
        const auto scene = std::make_shared<content::Scene>(name, *trigger);
        scene->Published = true;
        return App.Await(Service<content::ISceneService>().Add(scene));
    }

    void OpenLibrary(content::ContentType type, std::shared_ptr<content::Scene> scene = {}) {
        using screens::MediaLibraryWindowProperties;
        const MediaLibraryWindowProperties::SelectionCallback record(nullptr,
                                                                     [this](auto item) { Chosen.push_back(item); });
        core::AppManager::SetView(core::ViewRequest::Open(
            "MediaLibraryWindow", std::make_shared<MediaLibraryWindowProperties>(type, std::move(scene), record)));
    }

    /// The library's cells in view, once nothing is being uploaded or loaded.
    std::vector<Ref<screens::ContentCell>> Cells() {
        App.WaitUntil(
            [&] {
                return App.Find("SelectPage").IsActive() && !App.Find("GridRing").IsActive() &&
                       !App.Find("ProgressDialogWindow").IsActive() && !App.Find("ConfirmationDialogWindow").IsActive();
            },
            60);
        return World::Current().FindAll<screens::ContentCell>();
    }

    void Tap(const screens::ContentCell& cell) { App.Tap(Vector2(cell.GetRect().ToWorld({40, -40, 0}))); }

    TemporaryFolder Files;
    LocalBackend Backend;
    Driver App{{.ConfigFile = Backend.ConfigurationFile()}};
    content::List<content::Content> Chosen;
};

inline Vector2Int SizeOf(const Bitmap& picture) {
    return {picture.Width(), picture.Height()};
}

}  // namespace kestu::test
