/*
 * String ids for the composer's widget panel and its two inspector panels.
 */
#pragma once

namespace kestu::composer {

constexpr const char* kWidgetPanelId = "WidgetPanel";
constexpr const char* kSceneInspectorId = "SceneInspectorPanel";
constexpr const char* kWidgetInspectorId = "WidgetInspectorPanel";

}  // namespace kestu::composer
