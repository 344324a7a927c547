#include "screens/lists/my_scenes_window.h"

#include "account/api/authentication_state.h"
#include "content/services/services.h"
#include "core/managers/app_manager.h"
#include "core/managers/service_manager.h"

namespace kestu::screens {

using core::ServiceManager;

void MyScenesWindow::Describe(Description<MyScenesWindow>& type) {
    type.Name("MyScenesWindow").Extends<PreviewListWindow>();
    type.Operation("GetDataAsync", &MyScenesWindow::GetDataAsync);
    type.Operation("CreateNewScene", &MyScenesWindow::CreateNewScene);
}

void MyScenesWindow::OnCreate() {
    // The next user must not be shown this one's scenes.
    core::Signals::Get<account::AuthenticationStateSignal>().AddListener({this, [this] { _scenes.clear(); }});
}

Routine MyScenesWindow::AddRows() {
    _triggerUrls.clear();
    try {
        _scenes = *co_await ServiceManager::GetService<content::ISceneService>()->GetAll(true);
    } catch (const std::exception& error) {
        if (_scenes.empty()) throw;
        LogError("{}", error.what());
    }
    try {
        const auto triggers = co_await ServiceManager::GetService<content::ITriggerService>()->GetAll(true);
        for (const auto& trigger : *triggers) _triggerUrls[trigger->Id] = trigger->Path;
    } catch (const std::exception& error) {
        LogError("{}", error.what());
    }
    for (const auto& scene : _scenes) AddSceneCell({scene, GetSceneTriggerUrl(*scene)}, false, false);
}

std::string MyScenesWindow::GetSceneTriggerUrl(const content::Scene& scene) const {
    const auto found = _triggerUrls.find(scene.TriggerId);
    return found == _triggerUrls.end() ? "" : found->second;
}

void MyScenesWindow::CreateNewScene() {
    core::AppManager::SetView(core::ViewRequest::Open("CreateSceneWindow"));
}

}  // namespace kestu::screens
