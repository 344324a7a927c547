#pragma once

#include "engine/layout/layout_group.h"

namespace kestu::inline engine {

/// Puts the children in a line, each at its preferred size. Flexible children share what the others leave, by weight.
/// When room is short they give way first, and then the largest of the others, but none below its minimum.
class LinearLayout : public LayoutGroup {
public:
    static void Describe(Description<LinearLayout>& type);

    float Spacing = 0;
    /// Along the line. `Stretch` widens the gaps.
    Align Justify = Align::Start;
    /// Across the line. A child that is flexible that way is always stretched, and a fixed one never.
    Align AlignChildren;

protected:
    LinearLayout(Axis direction, Align align) : AlignChildren(align), _direction(direction) {}

private:
    Extent Combine(std::span<const Item> items, Axis axis) const override;
    void Distribute(std::span<Item> items, Axis axis) const override;
    void DistributeAlong(std::span<Item> items, float room) const;
    void DistributeAcross(std::span<Item> items, float room) const;
    static void ShareOut(std::span<Item> items, float room);
    float Gaps(std::size_t count) const;

    Axis _direction;
};

/// A row from the left. Its children are centred vertically by default.
class HorizontalLayout final : public LinearLayout {
public:
    static void Describe(Description<HorizontalLayout>& type);

    HorizontalLayout() : LinearLayout(Horizontal, Align::Center) {}
};

/// A column from the top. Its children take the full width by default.
class VerticalLayout final : public LinearLayout {
public:
    static void Describe(Description<VerticalLayout>& type);

    VerticalLayout() : LinearLayout(Vertical, Align::Stretch) {}
};

}  // namespace kestu::inline engine
