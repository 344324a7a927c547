/*
 * Holds the templates and measures for a scene as an asset that is filled from data and read
 * through getters.
 */
#pragma once

#include "ar/api/template_types.h"
#include "core/configuration/widget_templates.h"

namespace kestu::core {

/// The templates that a shown scene is built from.
class KestuARConfiguration final : public Asset, public WidgetTemplates<ar::WidgetBehaviour> {
public:
    static void Describe(Description<KestuARConfiguration>& type);

    // Refers to the asset's own member, so it must not outlive the asset.
    const Template<ar::SceneBehaviour>& GetSceneTemplate() const { return _sceneTemplate; }
    const Template<ar::FrameBehaviour>& GetFrameTemplate() const { return _frameTemplate; }
    Vector2 SceneSize() const { return _sceneSize; }
    Vector2 ScenePadding() const { return _scenePadding; }

private:
    Template<ar::SceneBehaviour> _sceneTemplate;
    Template<ar::FrameBehaviour> _frameTemplate;
    // This size and the padding below hold where the data gives none.
    Vector2 _sceneSize{300};
    Vector2 _scenePadding{20};
};

}  // namespace kestu::core
