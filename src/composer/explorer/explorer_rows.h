#pragma once

#include "composer/model/composer_area.h"
#include "engine/canvas/icon.h"
#include "engine/controls/input_field.h"
#include "engine/controls/toggle.h"
#include "engine/data/template.h"

namespace kestu::composer {

// The explorer's rows. Their controls do nothing once what they stand for is gone.

class SceneInspectorExplorerWidget final : public Component {
public:
    static void Describe(Description<SceneInspectorExplorerWidget>& type);

    void Initialize(Ref<ComposerWidget> widget);
    /// Only a widget on the page that is shown can be inspected.
    void SetInspectable(bool inspectable) { _inspectButton->Owner().SetActive(inspectable); }

    void Inspect();
    /// On the workspace only.
    void SetVisiblity(bool isVisible);
    void Delete();

private:
    Ref<Icon> _icon;
    Ref<Label> _label;
    Ref<Button> _inspectButton;
    Ref<Toggle> _visibilityToggle;
    std::string _imageIcon, _textIcon, _videoIcon, _assetBundleIcon;
    Ref<ComposerWidget> _widget;
};

/// What the rows of areas and pages share: a name, and the look of being the selected one.
class ExplorerBranchRow : public Component {
public:
    static void Describe(Description<ExplorerBranchRow>& type);

    void ShowAsSelected(bool isSelected);

protected:
    Ref<Label> _label;

private:
    Ref<Graphic> _icon, _selectedGraphic;
    Ref<Button> _selectButton;
    Color _selectedColor, _defaultColor;
};

class SceneInspectorExplorerFrame final : public ExplorerBranchRow {
public:
    static void Describe(Description<SceneInspectorExplorerFrame>& type);

    void Initialize(Ref<ComposerFrame> frame, Ref<ComposerArea> area);

    void Select();
    void Delete();

private:
    void AddExplorerWidget(const Ref<ComposerWidget>& widget);
    void UpdateSelectionStatus();

    Ref<SceneObject> _widgetContainer;
    Template<SceneInspectorExplorerWidget> _widgetTemplate;
    Ref<ComposerFrame> _frame;
    Ref<ComposerArea> _area;
};

class SceneInspectorExplorerArea final : public ExplorerBranchRow {
public:
    static void Describe(Description<SceneInspectorExplorerArea>& type);

    void Initialize(Ref<ComposerArea> area);
    const Ref<ComposerArea>& Area() const { return _area; }

    void Select();
    void AddFrame();
    void Delete();

    // Text that is no number leaves the value as it is.
    void SetWidth(const std::string& text) { SetSize(0, text); }
    void SetHeight(const std::string& text) { SetSize(1, text); }
    void SetPositionX(const std::string& text) { SetPosition(0, text); }
    void SetPositionY(const std::string& text) { SetPosition(1, text); }
    void SetPositionZ(const std::string& text) { SetPosition(2, text); }

private:
    void SetSize(int axis, const std::string& text);
    void SetPosition(int axis, const std::string& text);
    void UpdateTransformFields();
    void AddExplorerFrame(const Ref<ComposerFrame>& frame);
    void UpdateAddFrameButtonInteractivity();

    Ref<SceneObject> _frameContainer;
    Template<SceneInspectorExplorerFrame> _frameTemplate;
    Ref<Button> _addFrameButton;
    std::vector<Ref<InputField>> _sizeInputFields, _positionInputFields;  // By axis.
    Ref<ComposerArea> _area;
};

}  // namespace kestu::composer
