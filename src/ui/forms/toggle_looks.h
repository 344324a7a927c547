#pragma once

#include "engine/canvas/icon.h"
#include "engine/controls/toggle.h"
#include "ui/selection/selectable_element.h"

namespace kestu::ui {

/// Colours a button after the state of its `SelectableElement`.
class MaterialToggleButton final : public Component {
public:
    static void Describe(Description<MaterialToggleButton>& type);

private:
    void OnCreate() override;
    void OnEnable() override { ShowState(); }
    void ShowState();

    Ref<SelectableElement> _element;  // The one on its own object, unless the data names another.
    Ref<Graphic> _buttonBackground, _buttonLabel, _buttonGraphic;
    Color _backgroundColor, _selectedBackgroundColor, _graphicColor, _selectedgraphicColor;
};

/// Swaps an icon and its colour after the state of a `Toggle`.
class ToggleIconSwap final : public Component {
public:
    static void Describe(Description<ToggleIconSwap>& type);

private:
    void OnCreate() override;
    void OnEnable() override { ShowState(); }
    void ShowState();

    Ref<Toggle> _toggle;  // Likewise.
    Ref<Icon> _iconField;
    std::string _onSprite, _offSprite;
    Color _onColor = kBlack, _offColor = kBlack;
};

}  // namespace kestu::ui
