#pragma once

#include "content/api/scene_data.h"
#include "engine/canvas/label.h"
#include "engine/scene/rect_transform.h"

namespace kestu::ar {

// How a document's nodes look. A scan and the composer both go through these, and so cannot differ.

/// Centres the rectangle at `position` from the middle of its parent, at its natural scale.
void Place(RectTransform& rect, Vector3 position, Vector3 rotation, Vector2 size);

inline void Place(RectTransform& rect, const content::WidgetData& widget) {
    Place(rect, widget.Position, widget.Rotation, widget.Size);
}

inline void Place(RectTransform& rect, const content::AreaData& area) {
    Place(rect, area.Position, area.Rotation, area.Size);
}

/// Everything but the font, which has to be downloaded. The label should fill the widget. Text always wraps.
void ApplyText(Label& label, const content::TextData& text);

/// Within a range in which no arithmetic on it overflows. What is not a number becomes 0.
Vector3 Bounded(Vector3 value);

}  // namespace kestu::ar
