/*
 * Shows a widget's name and its two visibility flags, and writes edits back to the widget. Each
 * toggle's handler passes along the present state of the other toggle, so the flags are written as
 * a pair.
 */
#include "composer/inspector/attributes_section.h"

namespace kestu::composer {

using content::VisibilityModes;
using Self = WidgetInspectorAttributesSection;

void WidgetInspectorAttributesSection::Describe(Description<Self>& type) {
    type.Name("WidgetInspectorAttributesSection").Extends<WidgetInspectorSection>();
    type.Field("widgetNameInputField", &Self::_widgetNameInputField);
    type.Field("visibilityARToggle", &Self::_visibilityARToggle);
    type.Field("visibilityStaticToggle", &Self::_visibilityStaticToggle);
    type.Operation("SetWidgetName", &Self::SetWidgetName);
    type.Operation("SetARVisibility", &Self::SetARVisibility);
    type.Operation("SetStaticVisibility", &Self::SetStaticVisibility);
}

void WidgetInspectorAttributesSection::OnWidgetSet() {
    const content::WidgetData& data = *Widget()->Data();
    // With only AR set, the AR toggle is on and the static one off; with None, both are on.
    const bool always = data.Visibility == VisibilityModes::None;
    _widgetNameInputField->SetText(data.Name.value_or(""));
    _visibilityARToggle->SetIsSelected(always || HasFlag(data.Visibility, VisibilityModes::AR));
    _visibilityStaticToggle->SetIsSelected(always || HasFlag(data.Visibility, VisibilityModes::Static));
}

void WidgetInspectorAttributesSection::SetWidgetName(const std::string& name) {
    if (auto* widget = Editable()) widget->EditText(widget->Data()->Name, name);
}

void WidgetInspectorAttributesSection::SetVisibility(bool inAR, bool whenStatic) {
    auto* widget = Editable();
    if (!widget) return;
    // Take a widget with None, whose toggles are both on: switching AR off arrives here as false
    // and true, which leaves Static set. Writing the AR flag alone would leave None, and both
    // toggles would show as on again.
    widget->SetVisiblityMode(VisibilityModes::AR, inAR);
    widget->SetVisiblityMode(VisibilityModes::Static, whenStatic);
}

}  // namespace kestu::composer
