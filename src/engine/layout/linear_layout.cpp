/*
 * Lines children up along one axis and aligns each separately across it. Along the line, sizes and
 * gaps add up; across it, the largest child counts. Sizes are settled by `ShareOut` before any
 * offset is computed, because justification needs the room left over afterwards. Where room is
 * short, a single level found by bisection decides the sizes.
 */
#include "engine/layout/linear_layout.h"

#include <algorithm>

#include "engine/data/description.h"

namespace kestu::inline engine {
namespace {

/// Where a rising function reaches `goal`, between 0 and `high`, to well within a float's precision.
double Solve(auto function, double goal, double high) {
    double low = 0;
    // Forty halvings shrink the interval by about a million million. `high` must start where the
    // function has reached the goal, and each step keeps it so.
    for (int i = 0; i < 40; ++i) {
        const double middle = (low + high) / 2;
        (function(middle) < goal ? low : high) = middle;
    }
    return high;
}

}  // namespace

void LinearLayout::Describe(Description<LinearLayout>& type) {
    type.Extends<LayoutGroup>();
    type.Field("spacing", &LinearLayout::Spacing);
    type.Field("justify", &LinearLayout::Justify);
    type.Field("align", &LinearLayout::AlignChildren);
}

void HorizontalLayout::Describe(Description<HorizontalLayout>& type) {
    type.Name("HorizontalLayout", Access::Content).Extends<LinearLayout>();
}

void VerticalLayout::Describe(Description<VerticalLayout>& type) {
    type.Name("VerticalLayout", Access::Content).Extends<LinearLayout>();
}

float LinearLayout::Gaps(std::size_t count) const {
    // The test also keeps the unsigned `count - 1` from wrapping round for an empty group.
    return count > 1 ? Spacing * static_cast<float>(count - 1) : 0;
}

Extent LinearLayout::Combine(std::span<const Item> items, Axis axis) const {
    const bool along = axis == _direction;
    const auto join = [&](float a, float b) { return along ? a + b : std::max(a, b); };
    const float gaps = along ? Gaps(items.size()) : 0;
    Extent total{gaps, gaps};
    for (const Item& item : items)
        total = {join(total.Min, item.Wanted.Min), join(total.Preferred, item.Wanted.Preferred)};
    return total;
}

void LinearLayout::Distribute(std::span<Item> items, Axis axis) const {
    axis == _direction ? DistributeAlong(items, Room(axis)) : DistributeAcross(items, Room(axis));
}

void LinearLayout::DistributeAcross(std::span<Item> items, float room) const {
    for (Item& item : items) {
        const Extent& wanted = item.Wanted;
        const bool stretches = wanted.Flexible > 0 || (AlignChildren == Align::Stretch && !wanted.Fixed);
        // The minimum beats the room, so a child can overhang: room 100 and minimum 120 give a
        // centred child the offset -10.
        item.Size = std::max(wanted.Min, stretches ? room : std::min(room, wanted.Preferred));
        item.Offset = Lead(AlignChildren, room - item.Size);
    }
}

void LinearLayout::DistributeAlong(std::span<Item> items, float room) const {
    float spare = room - Gaps(items.size());
    ShareOut(items, spare);
    for (const Item& item : items) spare -= item.Size;
    // If the minimums overflow the room, the line starts at its usual edge and runs out at the far
    // end instead of being shifted back.
    spare = std::max(spare, 0.f);

    const bool spreads = Justify == Align::Stretch && items.size() > 1;
    // Three items of 20 with spacing 5 in a room of 100 leave 30 spare, so each gap becomes 20 and
    // the offsets are 0, 40 and 80. A lone item has no gap to widen, and would divide by zero.
    const float gap = Spacing + (spreads ? spare / static_cast<float>(items.size() - 1) : 0);
    float offset = Lead(Justify, spare);
    for (Item& item : items) {
        item.Offset = offset;
        offset += item.Size + gap;
    }
}

void LinearLayout::ShareOut(std::span<Item> items, float room) {
    double weight = 0, preferred = 0, withFlexibleAtMin = 0;
    for (Item& item : items) {
        item.Size = item.Wanted.Preferred;
        weight += item.Wanted.Flexible;
        preferred += item.Wanted.Preferred;
        withFlexibleAtMin += item.Wanted.Flexible > 0 ? item.Wanted.Min : item.Wanted.Preferred;
    }
    // A group that was sized to its children must not squeeze them over a rounding error.
    constexpr double kTolerance = 0.01;
    // Tight means that the room falls short even with the flexible items at their minimum, so the
    // inflexible ones have to shrink as well.
    const bool roomy = room + kTolerance >= preferred, tight = room + kTolerance < withFlexibleAtMin;
    if (roomy && weight == 0) return;

    // One level sets every size: the cap on the inflexible items when room is tight, and else a unit of weight.
    const auto sizeAt = [&](const Extent& wanted, double level) -> double {
        // Preferred sizes 80, 40 and 20 without minimums in a room of 100 settle at a cap of 40,
        // giving 40, 40 and 20: only the largest gives way.
        if (tight)
            return std::max<double>(wanted.Min, wanted.Flexible > 0 ? 0 : std::min<double>(wanted.Preferred, level));
        if (wanted.Flexible == 0) return wanted.Preferred;
        // Weights 1 and 3 beside an inflexible 20 in a room of 100 reach level 20 and get 20 and
        // 60. An item whose floor is higher than its share keeps the floor, and the level drops
        // for the rest.
        return std::max<double>(roomy ? wanted.Preferred : wanted.Min, wanted.Flexible * level);
    };
    const auto totalAt = [&](double level) {
        double total = 0;
        for (const Item& item : items) total += sizeAt(item.Wanted, level);
        return total;
    };
    // A total weight of zero gets here only when tight, so it is never the divisor. If the
    // minimums alone exceed the room, the level sinks towards 0 and the inflexible items end at
    // their minimums.
    const double level = Solve(totalAt, room, std::max(room, 0.f) / (tight ? 1 : weight));
    for (Item& item : items) item.Size = static_cast<float>(sizeAt(item.Wanted, level));
}

}  // namespace kestu::inline engine
