/*
 * Fills the inspector for the widget held in its properties and announces which object is being
 * inspected. New properties lead to OnPropertiesSet, which hands the same widget to every section,
 * returns to the first view of the panel and ends with KeepWidgetInView. That method and the hide
 * request both go through OnInspectionTargetChanged, the one place that raises the channel.
 */
#include "composer/inspector/widget_inspector_panel.h"

#include "composer/api/view_ids.h"
#include "composer/inspector/attributes_section.h"
#include "composer/inspector/button_section.h"
#include "composer/inspector/content_sections.h"
#include "composer/inspector/text_format_section.h"
#include "composer/inspector/transform_section.h"
#include "composer/inspector/transitions_section.h"
#include "composer/model/scene_composer_controller.h"
#include "core/managers/app_manager.h"

namespace kestu::composer {

void WidgetInspectorPanel::Describe(Description<WidgetInspectorPanel>& type) {
    using Self = WidgetInspectorPanel;
    type.Name("WidgetInspectorPanel").Extends<ComposerPanel>();
    type.Field("titleLabel", &Self::_titleLabel);
    type.Field("contentTabButton", &Self::_contentTabButton);
    type.Field("attributesSection", &Self::_attributesSection);
    type.Field("transformSection", &Self::_transformSection);
    type.Field("buttonSection", &Self::_buttonSection);
    type.Field("transitionsSection", &Self::_transitionsSection);
    type.Field("assetBundleSection", &Self::_assetBundleSection);
    type.Field("imageSection", &Self::_imageSection);
    type.Field("videoSection", &Self::_videoSection);
    type.Field("textSection", &Self::_textSection);
    type.Field("textFormatSection", &Self::_textFormatSection);
    type.Field("inspectionTargetChanged", &Self::_inspectionTargetChanged);
    type.Field("controller", &Self::_controller);
    type.Operation("RequestDelete", &Self::RequestDelete);
    type.Operation("KeepWidgetInView", &Self::KeepWidgetInView);
}

void WidgetInspectorPanel::OnPropertiesSet() {
    // Without a widget nothing is touched, so the title and sections keep what they last showed.
    if (!Widget()) return;
    // Searched for only while the described field is empty, then kept for the widgets that follow.
    if (!_controller) _controller = World::Current().FindFirst<SceneComposerController>();
    core::AppManager::SetView(core::ViewRequest::Close(kSceneInspectorId));

    // The title comes from the enum's name, so WidgetType::Image gives "Image Widget".
    _titleLabel->SetText(fmt::format("{} Widget", EnumName(Widget()->Data()->WidgetType)));
    // No choice by widget type is made here. A section built on WidgetInspectorSection hides
    // itself when the widget is not of its kind, so it must be called for every widget, or it
    // would go on showing the previous one.
    _attributesSection->Show(Widget());
    _transformSection->Show(Widget());
    _buttonSection->Show(Widget());
    _transitionsSection->Show(Widget());
    _assetBundleSection->Show(Widget());
    _imageSection->Show(Widget());
    _videoSection->Show(Widget());
    _textSection->Show(Widget());
    _textFormatSection->Show(Widget());
    _contentTabButton->SelectTab();
    ScrollToTop();
    KeepWidgetInView();
}

void WidgetInspectorPanel::KeepWidgetInView() {
    // This is also a described operation, so it can be called while the panel is closed or has no
    // widget. Nothing is announced then.
    if (IsOpen() && Widget()) OnInspectionTargetChanged(&Widget()->Owner());
}

void WidgetInspectorPanel::OnInspectionTargetChanged(SceneObject* target) {
    // The channel is optional; without it announcements are dropped. A null target is passed on
    // like any other.
    if (_inspectionTargetChanged) _inspectionTargetChanged->Raise(target);
}

void WidgetInspectorPanel::RequestDelete() {
    // The widget handles the deletion; the panel neither closes nor clears its properties here.
    if (Widget()) Widget()->Delete();
}

}  // namespace kestu::composer
