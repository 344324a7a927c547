/*
 * Registers a title label and two background graphics under the field names by which they are
 * described, and keeps references to them with no behaviour of its own.
 */
#pragma once

#include "engine/canvas/label.h"
#include "engine/data/description.h"

namespace kestu::ui {

/// Holds the parts of a window's header.
class WindowHeader final : public Component {
public:
    static void Describe(Description<WindowHeader>& type) {
        type.Name("WindowHeader");
        type.Field("titleLabel", &WindowHeader::_titleLabel);
        type.Field("background", &WindowHeader::_background);
        type.Field("backgroundShadow", &WindowHeader::_backgroundShadow);
    }

private:
    Ref<Label> _titleLabel;
    Ref<Graphic> _background, _backgroundShadow;
};

}  // namespace kestu::ui
