/*
 * Applies a document's geometry and text settings to rectangles and labels, passing size, position
 * and rotation through one bound first.
 */
#include "ar/widgets/widget_looks.h"

#include <algorithm>
#include <cmath>

namespace kestu::ar {

void Place(RectTransform& rect, Vector3 position, Vector3 rotation, Vector2 size) {
    rect.SetAnchor(Anchor::Center);
    rect.SetSize(Bounded({size, 0}));
    rect.SetLocalPosition(Bounded(position));
    rect.SetLocalEulerAngles(Bounded(rotation));
    rect.SetLocalScale(Vector3(1));
}

void ApplyText(Label& label, const content::TextData& text) {
    label.SetText(text.Content.value_or(""));
    label.SetFontSize(text.FontSize);
    label.SetFontStyle(text.FontStyle);
    label.SetAlignment(text.TextAlignment);
    label.SetColor(text.TextColor);
    label.SetOverflow(text.TextOverflow);
    label.SetWrap(true);
}

Vector3 Bounded(Vector3 value) {
    constexpr float kLimit = 1e6f;
    // NaN needs its own test, as std::clamp would not replace it. Of the others, 2e6 becomes 1e6
    // and -2e6 becomes -1e6.
    for (int i = 0; i < Vector3::length(); ++i)
        value[i] = std::isnan(value[i]) ? 0 : std::clamp(value[i], -kLimit, kLimit);
    return value;
}

}  // namespace kestu::ar
