#pragma once

#include "composer/explorer/explorer_rows.h"
#include "composer/model/scene_composer_controller.h"

namespace kestu::composer {

/// The tree of the scene's areas, pages and widgets, which follows them as they change.
class SceneInspectorExplorer final : public Component {
public:
    static void Describe(Description<SceneInspectorExplorer>& type);

    /// Builds the tree anew.
    void Initialize(const Ref<SceneComposerController>& composer);
    void AddArea();

private:
    void PopulateExplorerAreas();
    void AddExplorerArea(const Ref<ComposerArea>& area);
    void ShowState();

    Ref<SceneObject> _areaContainer;
    Template<SceneInspectorExplorerArea> _areaTemplate;
    Ref<Button> _addAreaButton;
    Ref<SceneComposerController> _composer;
};

}  // namespace kestu::composer
