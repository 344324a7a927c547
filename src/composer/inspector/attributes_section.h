#pragma once

#include "composer/inspector/widget_inspector_section.h"
#include "engine/controls/input_field.h"

namespace kestu::composer {

class WidgetInspectorAttributesSection final : public WidgetInspectorSection<ComposerWidget> {
public:
    static void Describe(Description<WidgetInspectorAttributesSection>& type);

    void SetWidgetName(const std::string& name);
    void SetARVisibility(bool value) { SetVisibility(value, _visibilityStaticToggle->IsSelected()); }
    void SetStaticVisibility(bool value) { SetVisibility(_visibilityARToggle->IsSelected(), value); }

private:
    void OnWidgetSet() override;
    /// Both at once, because a widget with neither flag is shown as if it had both.
    void SetVisibility(bool inAR, bool whenStatic);

    Ref<InputField> _widgetNameInputField;
    Ref<ui::SelectableElement> _visibilityARToggle, _visibilityStaticToggle;
};

}  // namespace kestu::composer
