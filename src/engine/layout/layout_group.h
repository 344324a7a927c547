#pragma once

#include <span>
#include <vector>

#include "engine/layout/layout.h"

namespace kestu::inline engine {

/// Left or top, middle, right or bottom; or over all the room that there is.
enum class Align { Start, Center, End, Stretch };

/// Sets the positions and sizes of its object's active children. One to an object.
class LayoutGroup : public Component {
public:
    static void Describe(Description<LayoutGroup>& type);
    /// Whether a group on its parent would place it.
    static bool TakesPart(const SceneObject& child);

    Insets Padding;

    /// What the children and the padding need.
    Extent Measure(const LayoutPass& pass);
    void Arrange(const LayoutPass& pass);

protected:
    struct Item {
        RectTransform* Child;
        Extent Wanted;
        float Offset = 0;  ///< From the left or top edge of the room inside the padding.
        float Size = 0;
    };

    /// The part of the spare room that goes before what is aligned.
    static float Lead(Align align, float spare);

    /// Inside the padding.
    float Room(Axis axis) const { return GetRect().Size()[axis] - Padding.Total()[axis]; }

    virtual Extent Combine(std::span<const Item> items, Axis axis) const = 0;
    /// Fills in each item's offset and size.
    virtual void Distribute(std::span<Item> items, Axis axis) const = 0;

private:
    std::vector<Item> _items;  // Valid in the measured pass only.
    Extent _extent;
    std::uint64_t _measuredPass = 0;
};

}  // namespace kestu::inline engine
