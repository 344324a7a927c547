#pragma once

#include "engine/base/event.h"
#include "engine/scene/scene_object.h"

namespace kestu::composer {

/// Out of the layout now, rather than when it is destroyed at the end of the frame.
inline void RemoveRow(SceneObject& row) {
    row.SetActive(false);
    row.Destroy();
}

inline void RemoveRows(SceneObject& container) {
    for (SceneObject& row : container.Children()) RemoveRow(row);
}

/// Has the row removed when the event announces that what it stands for has been.
template <class Item>
void RemoveRowWith(const Ref<Item>& item, Event<Ref<Item>>& removed, Component& row) {
    removed.Add(&row, [item, &row](const Ref<Item>& gone) {
        if (gone == item) RemoveRow(row.Owner());
    });
}

}  // namespace kestu::composer
