/*
 * Adds the scene composer's types to the caller's registry: the editing area and its widgets, the
 * window with its tools, and the inspector panels. The types are template arguments, so a missing
 * include stops the build, but a type missing from the lists compiles without complaint and data
 * files cannot name it.
 */
#include "app/registration.h"
#include "composer/explorer/scene_inspector_frame_section_item.h"
#include "composer/explorer/scene_inspector_panel.h"
#include "composer/inspector/attributes_section.h"
#include "composer/inspector/button_section.h"
#include "composer/inspector/content_sections.h"
#include "composer/inspector/text_format_section.h"
#include "composer/inspector/transform_section.h"
#include "composer/inspector/transitions_section.h"
#include "composer/inspector/widget_inspector_panel.h"
#include "composer/widgets/widget_selection_frame.h"
#include "composer/window/edit_scene_window.h"
#include "composer/window/scene_composer_tools.h"
#include "composer/window/widget_panel.h"
#include "composer/window/workspace_zoom.h"

namespace kestu::app {

void RegisterComposerTypes(TypeRegistry& types) {
    using namespace composer;
    types.Add<SceneComposerController, ComposerArea, ComposerFrame>();
    types.Add<ComposerImageWidget, ComposerVideoWidget, ComposerTextWidget, ComposerAssetBundleWidget>();
    types.Add<WidgetSelectionFrame>();
    types.Add<EditSceneWindow, WorkspaceZoom, SceneComposerTools, WidgetPanel, WidgetToolbarPanel>();
    types.Add<SceneInspectorPanel, SceneInspectorExplorer, SceneInspectorFrameSectionItem>();
    types.Add<SceneInspectorExplorerArea, SceneInspectorExplorerFrame, SceneInspectorExplorerWidget>();
    types.Add<WidgetInspectorPanel, WidgetInspectorAttributesSection, WidgetInspectorTransformSection>();
    // Image, video, text and asset bundle each have a widget type above and an inspector section
    // here or in the next list. A new kind of widget with a section of its own needs both entries.
    types.Add<WidgetInspectorImageSection, WidgetInspectorVideoSection, WidgetInspectorAssetBundleSection>();
    types.Add<WidgetInspectorTextSection, WidgetInspectorTextFormatSection, ColorPaletteController>();
    types.Add<WidgetInspectorButtonSection, WidgetInspectorTransitionsSection, WidgetInspectorTransitionsSectionItem>();
}

}  // namespace kestu::app
