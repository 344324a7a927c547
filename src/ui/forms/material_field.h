#pragma once

#include "engine/canvas/label.h"
#include "engine/tween/tween.h"

namespace kestu::ui {

constexpr float kFieldAnimationSeconds = 0.25f;

/// Base of the form fields: a label that takes on a colour, and an underline that grows, while the field has the focus.
class MaterialField : public Component {
public:
    static void Describe(Description<MaterialField>& type);

    void SetLabel(std::string labelText);

protected:
    void OnCreate() override;
    void Highlight(bool active);

    Ref<Label> _label;

private:
    Ref<Graphic> _activeRule;
    Color _selectedColor = kBlack, _initialColor;
};

}  // namespace kestu::ui
