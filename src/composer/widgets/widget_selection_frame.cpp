/*
 * Lays one shared frame over the selected widget of the current page, following it on every late
 * update. The frame copies the widget's placement, while its handles act on the widget itself.
 */
#include "composer/widgets/widget_selection_frame.h"

#include "engine/data/description.h"
#include "ui/transformable/transformable.h"

namespace kestu::composer {

void WidgetSelectionFrame::Describe(Description<WidgetSelectionFrame>& type) {
    type.Name("WidgetSelectionFrame");
    type.Field("area", &WidgetSelectionFrame::_area);
    type.Field("frame", &WidgetSelectionFrame::_frame);
}

void WidgetSelectionFrame::LateUpdate() {
    Ref<ComposerWidget> selected;
    if (const auto& page = _area->CurrentFrame()) {
        for (const auto& widget : page->Widgets()) {
            // Inactive widgets are passed over; if several are selected, the last in the page's
            // list gets the frame.
            if (widget && widget->IsSelected() && widget->Owner().IsActiveInHierarchy()) selected = widget;
        }
    }
    _frame->Owner().SetActive(selected && selected->IsVisible());
    // The handles are looked up only when the selection changes, inactive ones included; with no
    // selection they are given null.
    if (selected != _shown) {
        // Its handles resize the widget that it is on.
        _shown = selected;
        for (const auto& handle : _frame->Owner().GetComponentsInChildren<ui::TransformableHandle>(Among::All))
            handle->SetTransformable(selected ? selected->Transformable() : nullptr);
    }
    if (!selected) return;

    const RectTransform& widget = selected->GetRect();
    _frame->SetPosition(widget.Position());
    _frame->SetRotation(widget.Rotation());
    _frame->SetLocalScale(widget.LocalScale());
    _frame->SetSize(widget.Size());
}

}  // namespace kestu::composer
