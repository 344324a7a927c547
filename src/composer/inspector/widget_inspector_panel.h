/*
 * Declares the inspector panel, which keeps no copy of its subject: the widget is read from the
 * properties whenever it is needed. The base class calls in through the private overrides, to ask
 * whether there is a subject, to fill the panel and to react to hiding. Sections, title and
 * channel are references filled through Describe.
 */
#pragma once

#include "composer/inspector/widget_inspector_panel_properties.h"
#include "composer/window/composer_panel.h"
#include "core/channels/channel_kinds.h"
#include "engine/canvas/label.h"
#include "ui/selection/tabs.h"

namespace kestu::composer {

// Declarations are enough for the Ref members below; the source file includes the full section
// types, which it needs to call them.
class SceneComposerController;
class WidgetInspectorAssetBundleSection;
class WidgetInspectorAttributesSection;
class WidgetInspectorButtonSection;
class WidgetInspectorImageSection;
class WidgetInspectorTextFormatSection;
class WidgetInspectorTextSection;
class WidgetInspectorTransformSection;
class WidgetInspectorTransitionsSection;
class WidgetInspectorVideoSection;

/// Shows the sections that apply to one widget, under three tabs.
class WidgetInspectorPanel final : public ComposerPanel<WidgetInspectorPanelProperties> {
public:
    static void Describe(Description<WidgetInspectorPanel>& type);

    // Follows the current properties, so a caller that needs the same widget later should copy the
    // Ref rather than keep this reference.
    const Ref<ComposerWidget>& Widget() const { return Properties()->Widget; }
    // May be null until OnPropertiesSet has run with a widget.
    const Ref<SceneComposerController>& Controller() const { return _controller; }

    void RequestDelete();
    /// Announces the inspected widget again, after it or the workspace has moved.
    void KeepWidgetInView();

private:
    // The same condition that lets OnPropertiesSet fill the panel.
    bool HasSubject() const override { return static_cast<bool>(Widget()); }
    void OnPropertiesSet() override;
    // Null tells the channel's listeners that no object is inspected any more.
    void OnHideRequested() override { OnInspectionTargetChanged(nullptr); }
    void OnInspectionTargetChanged(SceneObject* target);

    Ref<Label> _titleLabel;
    Ref<ui::TabButton> _contentTabButton;
    Ref<WidgetInspectorAttributesSection> _attributesSection;
    Ref<WidgetInspectorTransformSection> _transformSection;
    Ref<WidgetInspectorButtonSection> _buttonSection;
    Ref<WidgetInspectorTransitionsSection> _transitionsSection;
    Ref<WidgetInspectorAssetBundleSection> _assetBundleSection;
    Ref<WidgetInspectorImageSection> _imageSection;
    Ref<WidgetInspectorVideoSection> _videoSection;
    Ref<WidgetInspectorTextSection> _textSection;
    Ref<WidgetInspectorTextFormatSection> _textFormatSection;
    Ref<core::SceneObjectEventChannel> _inspectionTargetChanged;
    Ref<SceneComposerController> _controller;
};

}  // namespace kestu::composer
