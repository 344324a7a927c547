/*
 * Measures a group's children and then places them, one axis per pass. `Measure` caches its result
 * and the item list under the pass's id, and `Arrange` fills in and applies that same list.
 * Derived classes supply only the combining and distributing, without having to add the padding
 * themselves.
 */
#include "engine/layout/layout_group.h"

#include "engine/data/description.h"
#include "engine/layout/layout_element.h"

namespace kestu::inline engine {

void LayoutGroup::Describe(Description<LayoutGroup>& type) {
    type.Field("padding", &LayoutGroup::Padding);
}

bool LayoutGroup::TakesPart(const SceneObject& child) {
    if (!child.IsActive() || !child.FindRect()) return false;
    const auto* element = child.FindRunning<LayoutElement>();
    return !element || !element->Ignore;
}

float LayoutGroup::Lead(Align align, float spare) {
    return align == Align::Center ? spare / 2 : align == Align::End ? spare : 0;
}

Extent LayoutGroup::Measure(const LayoutPass& pass) {
    if (_measuredPass == pass.Id) return _extent;
    _items.clear();
    for (const SceneObject& child : Owner().Children()) {
        // Qualified, because the member of the same name hides the free function. Nested groups
        // are measured from here with the same pass.
        if (TakesPart(child)) _items.push_back({child.FindRect(), engine::Measure(child, pass)});
    }
    _extent = Combine(_items, pass.Along);
    _extent.Min += Padding.Total()[pass.Along];
    _extent.Preferred += Padding.Total()[pass.Along];
    _measuredPass = pass.Id;
    return _extent;
}

void LayoutGroup::Arrange(const LayoutPass& pass) {
    // Costs nothing if this pass has measured already; otherwise the items would still be those of
    // another axis or pass.
    Measure(pass);
    Distribute(_items, pass.Along);

    const bool fromLeft = pass.Along == Horizontal;
    const float start = fromLeft ? Padding.Left : Padding.Top;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        // A copy, since placing the child can trigger a rebuild that refills `_items` under a
        // reference.
        const Item item = _items[i];
        // Offsets run down from the top while y points up, hence edge 1 for the vertical axis.
        item.Child->PlaceFromEdge(pass.Along, fromLeft ? 0 : 1, start + item.Offset, item.Size);
        // Someone who heard of the new size has had the layout rebuilt, so the items are no longer this pass's.
        if (_measuredPass != pass.Id) return;
    }
}

}  // namespace kestu::inline engine
