/*
 * Shows a widget's size, position and rotation as numbers and applies what is typed in. The
 * section subscribes to the widget's TransformChanged, so the fields are rewritten whenever that
 * is raised. Each setter compares the text with what the field would show, changes the rectangle,
 * and then calls UpdateTransformData. Two more operations move the widget backward and forward.
 */
#include "composer/inspector/transform_section.h"

#include "ar/widgets/widget_looks.h"
#include "composer/inspector/field_text.h"
#include "composer/inspector/widget_inspector_panel.h"

namespace kestu::composer {

using Self = WidgetInspectorTransformSection;

void WidgetInspectorTransformSection::Describe(Description<Self>& type) {
    type.Name("WidgetInspectorTransformSection").Extends<WidgetInspectorSection>();
    type.Field("sizeInputFields", &Self::_sizeInputFields);
    type.Field("positionInputFields", &Self::_positionInputFields);
    type.Field("rotationInputFields", &Self::_rotationInputFields);
    type.Operation("SetWidth", &Self::SetWidth);
    type.Operation("SetHeight", &Self::SetHeight);
    type.Operation("SetPositionX", &Self::SetPositionX);
    type.Operation("SetPositionY", &Self::SetPositionY);
    type.Operation("SetPositionZ", &Self::SetPositionZ);
    type.Operation("SetRotationX", &Self::SetRotationX);
    type.Operation("SetRotationY", &Self::SetRotationY);
    type.Operation("SetRotationZ", &Self::SetRotationZ);
    type.Operation("SendWidgetBackward", &Self::SendWidgetBackward);
    type.Operation("BringWidgetForward", &Self::BringWidgetForward);
}

void WidgetInspectorTransformSection::OnWidgetSet() {
    // Drops the subscription to the former widget, whose changes would otherwise go on rewriting
    // the fields. It also keeps the section from being subscribed twice when the same widget is
    // set again.
    if (_followed) _followed->TransformChanged.RemoveAll(this);
    _followed = Widget();
    _followed->TransformChanged.Add(this, &Self::UpdateTransformFields);
    UpdateTransformFields();
}

void WidgetInspectorTransformSection::UpdateTransformFields() {
    const RectTransform& rect = Widget()->GetRect();
    // The size has only two axes; the 0 fills the third place that ShowNumbers expects.
    ShowNumbers(_sizeInputFields, {rect.Size(), 0}, NumberKind::Length);
    ShowNumbers(_positionInputFields, rect.LocalPosition(), NumberKind::Length);
    ShowNumbers(_rotationInputFields, rect.EulerAngles(), NumberKind::Angle);
}

void WidgetInspectorTransformSection::SetSize(Axis axis, const std::string& text) {
    auto* widget = Editable();
    // Fields show rounded values, so a width of 100.4 reads "100". Without this test, leaving that
    // field untouched would cut the width to 100.
    if (!widget || text == NumberText(widget->GetRect().Size()[axis], NumberKind::Length)) return;
    Vector2 size = widget->GetRect().Size();
    const float value = NumberOf(text);
    // Must come before size[axis] is overwritten, as it needs the old proportion. At 200 by 100,
    // typing a width of 300 gives a height of 300 * 100 / 200 = 150. A side of 0 has no proportion
    // and would divide by zero, so the other side then stays.
    if (widget->LayoutConstraints().preserveAspectRatio && size[axis] != 0)
        size[1 - axis] = value * size[1 - axis] / size[axis];
    size[axis] = value;
    // NumberOf has bounded the typed side only. The derived one can be far larger: at 1 by 1000, a
    // width of 1000 asks for a height of 1000000.
    widget->GetRect().SetSize(ar::Bounded({size, 0}));
    widget->UpdateTransformData();
}

void WidgetInspectorTransformSection::SetPosition(int axis, const std::string& text) {
    auto* widget = Editable();
    if (!widget || text == NumberText(widget->GetRect().LocalPosition()[axis], NumberKind::Length)) return;
    Vector3 position = widget->GetRect().LocalPosition();
    // Only the typed axis changes; the others keep their exact values and not the rounded ones on
    // show.
    position[axis] = NumberOf(text);
    widget->GetRect().SetLocalPosition(position);
    widget->UpdateTransformData();
    // Typing can put the widget anywhere, unlike a change of size or rotation, which keeps its
    // position.
    Inspector().KeepWidgetInView();
}

void WidgetInspectorTransformSection::SetRotation(int axis, const std::string& text) {
    auto* widget = Editable();
    if (!widget || text == NumberText(widget->GetRect().EulerAngles()[axis], NumberKind::Angle)) return;
    // The rotation is rebuilt from all three angles with one replaced. The same turn can be
    // written with different angles, so the fields may afterwards show other numbers than the one
    // typed.
    Vector3 angles = widget->GetRect().EulerAngles();
    angles[axis] = NumberOf(text);
    widget->GetRect().SetRotation(FromEuler(angles));
    widget->UpdateTransformData();
}

void WidgetInspectorTransformSection::SendWidgetBackward() {
    if (auto* widget = Editable()) widget->SendBackward();
}

void WidgetInspectorTransformSection::BringWidgetForward() {
    if (auto* widget = Editable()) widget->BringForward();
}

}  // namespace kestu::composer
