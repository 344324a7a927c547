/*
 * Carries the widget to inspect to WidgetInspectorPanel; left empty, it gives the panel no
 * subject.
 */
#pragma once

#include "composer/widgets/composer_widget.h"
#include "ui/api/view_properties.h"

namespace kestu::composer {

class WidgetInspectorPanelProperties final : public ui::PanelProperties {
public:
    explicit WidgetInspectorPanelProperties(Ref<ComposerWidget> widget = {}) : Widget(std::move(widget)) {}

    Ref<ComposerWidget> Widget;
};

}  // namespace kestu::composer
