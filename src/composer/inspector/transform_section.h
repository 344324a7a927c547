#pragma once

#include "composer/inspector/widget_inspector_section.h"
#include "engine/controls/input_field.h"

namespace kestu::composer {

/// Its fields follow the widget while that is dragged. One that is left as it was changes nothing.
class WidgetInspectorTransformSection final : public WidgetInspectorSection<ComposerWidget> {
public:
    static void Describe(Description<WidgetInspectorTransformSection>& type);

    // The other side follows, if the widget keeps its proportions and has any.
    void SetWidth(const std::string& text) { SetSize(Horizontal, text); }
    void SetHeight(const std::string& text) { SetSize(Vertical, text); }
    void SetPositionX(const std::string& text) { SetPosition(0, text); }
    void SetPositionY(const std::string& text) { SetPosition(1, text); }
    void SetPositionZ(const std::string& text) { SetPosition(2, text); }
    // In the world, not relative to the area.
    void SetRotationX(const std::string& text) { SetRotation(0, text); }
    void SetRotationY(const std::string& text) { SetRotation(1, text); }
    void SetRotationZ(const std::string& text) { SetRotation(2, text); }
    void SendWidgetBackward();
    void BringWidgetForward();

private:
    void OnWidgetSet() override;
    void UpdateTransformFields();
    void SetSize(Axis axis, const std::string& text);
    void SetPosition(int axis, const std::string& text);
    void SetRotation(int axis, const std::string& text);

    std::vector<Ref<InputField>> _sizeInputFields, _positionInputFields, _rotationInputFields;  // By axis.
    Ref<ComposerWidget> _followed;
};

}  // namespace kestu::composer
