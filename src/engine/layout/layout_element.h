#pragma once

#include <array>
#include <optional>

#include "engine/layout/layout.h"

namespace kestu::inline engine {

/// Overrules what its object would ask of a layout.
class LayoutElement final : public Component {
public:
    static void Describe(Description<LayoutElement>& type);

    void SetMin(Axis axis, float size) { _wishes[axis].Min = size; }
    void SetPreferred(Axis axis, float size) { _wishes[axis].Preferred = size; }
    void SetFlexible(Axis axis, float weight);
    /// Exactly this, whatever room there is.
    void SetFixed(Axis axis, float size) { _wishes[axis] = {size, size, 0, true}; }

    /// Leaves the object out of its parent's group.
    bool Ignore = false;

    /// Whether the content has no say along the axis.
    bool Decides(Axis axis) const { return _wishes[axis].Min && _wishes[axis].Preferred; }
    Extent Amend(const Extent& content, Axis axis) const;

private:
    struct Wish {
        std::optional<float> Min, Preferred;
        float Flexible = 0;
        bool Fixed = false;
    };

    template <Axis Along>
    static void DescribeAxis(Description<LayoutElement>& type, const std::string& fixed, const std::string& suffix);

    std::array<Wish, 2> _wishes;
};

}  // namespace kestu::inline engine
