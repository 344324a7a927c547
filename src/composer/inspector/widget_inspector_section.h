#pragma once

#include "composer/widgets/composer_widget.h"
#include "engine/data/description.h"

namespace kestu::composer {

class WidgetInspectorPanel;

/// A group of controls that show a widget of kind T, and write every change straight back to it.
template <std::derived_from<ComposerWidget> T>
class WidgetInspectorSection : public Component {
public:
    static void Describe(Description<WidgetInspectorSection>& type) {
        type.Field("canvasGroup", &WidgetInspectorSection::_canvasGroup);
        type.Field("content", &WidgetInspectorSection::_content);
        type.Operation("Expand", &WidgetInspectorSection::Expand);
        type.Operation("Collapse", &WidgetInspectorSection::Collapse);
        type.Operation("SetExpanded", &WidgetInspectorSection::SetExpanded);
    }

    const Ref<T>& Widget() const { return _widget; }

    /// Hides the section instead, if the widget is not of its kind.
    void Show(const Ref<ComposerWidget>& widget) {
        if (!widget.As<T>()) return Hide();
        SetWidget(widget.As<T>());
        _canvasGroup->SetInteractable(true);
        Owner().SetActive(true);
    }

    void Hide() {
        _canvasGroup->SetInteractable(false);
        Owner().SetActive(false);
    }

    void SetWidget(Ref<T> widget) {
        _widget = std::move(widget);
        if (!_widget) return;
        Log("{}: {}", Name(), _widget->Name());
        _isFilling = true;
        OnWidgetSet();
        _isFilling = false;
    }

    void Expand() { SetExpanded(true); }
    void Collapse() { SetExpanded(false); }
    void SetExpanded(bool expand) { _content->SetActive(expand); }

protected:
    /// Fills in the controls, perhaps while the section is inactive.
    virtual void OnWidgetSet() {}

    /// The widget, for an operation that changes it. Null while the controls are being filled in, so that what they
    /// raise then is not mistaken for an edit.
    T* Editable() const { return _isFilling ? nullptr : _widget.Get(); }

    /// The panel that it lies on.
    template <class Panel = WidgetInspectorPanel>
    Panel& Inspector() const {
        return *Owner().template GetComponentInParent<Panel>();
    }

private:
    Ref<CanvasGroup> _canvasGroup;
    Ref<SceneObject> _content;
    Ref<T> _widget;
    bool _isFilling = false;
};

}  // namespace kestu::composer
