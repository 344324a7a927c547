#pragma once

#include "composer/model/composer_frame.h"
#include "engine/canvas/label.h"
#include "engine/controls/button.h"

namespace kestu::composer {

/// A page's row in a flat list of pages. No screen uses it.
class SceneInspectorFrameSectionItem final : public Component {
public:
    static void Describe(Description<SceneInspectorFrameSectionItem>& type);

    Event<Ref<ComposerFrame>> RequestEdit;

    void Initialize(Ref<ComposerFrame> frame, bool isSelected);
    const Ref<ComposerFrame>& Frame() const { return _frame; }
    void Edit();
    void Delete();

private:
    Ref<Label> _label;
    Ref<Button> _editButton;
    Ref<SceneObject> _selectedIndicator;
    Ref<ComposerFrame> _frame;
};

}  // namespace kestu::composer
