#pragma once

#include "composer/model/composer_area.h"

namespace kestu::composer {

/// Marks the selected widget of an area over all of the area's widgets, so that none that lies above it hides its
/// outline and handles. It comes after the area's pages, and so moves after a drag has moved the widget.
class WidgetSelectionFrame final : public Component {
public:
    static void Describe(Description<WidgetSelectionFrame>& type);

private:
    void LateUpdate() override;

    Ref<ComposerArea> _area;
    Ref<RectTransform> _frame;  // The outline and the handles, on the widget's rectangle.
    Ref<ComposerWidget> _shown;
};

}  // namespace kestu::composer
