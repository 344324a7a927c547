/*
 * Holds an ordered list of colours as an asset and guards each change to it by index. Lookups by
 * colour give the count when there is no match, and both adding and removing build on that.
 */
#pragma once

#include <algorithm>
#include <span>

#include "engine/data/asset.h"
#include "engine/data/description.h"
#include "engine/math/color.h"

namespace kestu::content {

/// A named list of colours. Adding one that it has, or using an index that it lacks, does nothing.
class ColorPalette final : public Asset {
public:
    static void Describe(Description<ColorPalette>& type) {
        type.Name("ColorPalette");
        type.Field("colors", &ColorPalette::_colors);
    }

    // A view of the list itself, which adding or removing a colour may invalidate.
    std::span<const Color> Colors() const { return _colors; }

    void AddColor(Color color) { InsertColor(Count(), color); }
    void EditColor(int index, Color color) {
        if (index >= 0 && index < Count()) _colors[index] = color;
    }
    // An index equal to the count is allowed and appends.
    void InsertColor(int index, Color color) {
        if (index >= 0 && index <= Count() && IndexOf(color) == Count()) _colors.insert(_colors.begin() + index, color);
    }
    // Removes the first match. For a missing colour IndexOf gives the count, which the overload
    // below rejects.
    void RemoveColor(Color color) { RemoveColor(IndexOf(color)); }
    void RemoveColor(int index) {
        if (index >= 0 && index < Count()) _colors.erase(_colors.begin() + index);
    }

private:
    int Count() const { return static_cast<int>(_colors.size()); }
    int IndexOf(Color color) const { return static_cast<int>(std::ranges::find(_colors, color) - _colors.begin()); }

    std::vector<Color> _colors;
};

}  // namespace kestu::content
