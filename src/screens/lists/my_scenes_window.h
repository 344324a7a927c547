#pragma once

#include <map>

#include "screens/lists/preview_cells.h"
#include "screens/lists/preview_list_window.h"

namespace kestu::screens {

class MyScenesWindowProperties final : public ui::WindowProperties {
public:
    explicit MyScenesWindowProperties(content::List<content::Scene> scenes = {}) : Scenes(std::move(scenes)) {}

    content::List<content::Scene> Scenes;
};

/// Lists the scenes that the user has made. When they cannot be fetched, it shows those that it last had.
class MyScenesWindow final : public PreviewListWindow<MyScenesWindowProperties> {
public:
    static void Describe(Description<MyScenesWindow>& type);

    Task<> GetDataAsync() { return RefreshRows(); }
    void AddSceneCell(SceneCellData data, bool refresh, bool snap) { AddCell(std::move(data), refresh, snap); }
    /// Empty if the trigger is not known.
    std::string GetSceneTriggerUrl(const content::Scene& scene) const;
    void CreateNewScene();

private:
    void OnCreate() override;
    Routine AddRows() override;

    content::List<content::Scene> _scenes;
    std::map<std::string, std::string> _triggerUrls;
};

}  // namespace kestu::screens
