#pragma once

#include "engine/data/template.h"
#include "ui/selection/selectable_group.h"

namespace kestu::composer {

/// A swatch for each of a fixed list of colours, of which one at most is selected.
class ColorPaletteController final : public Component {
public:
    static void Describe(Description<ColorPaletteController>& type);

    /// Only when another swatch than the present colour's is selected.
    Event<Color> OnValueChanged;

    Color Value() const { return GetSelected(); }
    /// The selected swatch's colour, or else the last that it reported or was given.
    Color GetSelected() const;
    /// Its swatch is selected when the palette is next enabled.
    void SetColor(Color color) { _selectedColor = color; }
    void SelectColor(Color color, bool matchClosest);
    void DeselectAll();
    /// The first of the nearest, or the colour itself if the palette is empty.
    Color GetClosestPaletteColor(Color color) const;
    /// Squared, and without regard to alpha.
    static float GetDistance(Color current, Color match);

private:
    struct Swatch {
        engine::Color Color;
        Ref<ui::SelectableElement> Element;
    };

    void OnEnable() override { SelectColor(_selectedColor, false); }
    void CreatePalette();
    Ref<ui::SelectableElement> SwatchOf(Color color) const;
    void OnSelectionChangedHandler();

    Ref<ui::SelectableGroup> _selectableGroup;
    Template<ui::SelectableElement> _selectableTemplate;  // Its child "Face" takes the colour.
    std::vector<Color> _colors;
    std::vector<Swatch> _swatches;
    Color _selectedColor;
    bool _initialized = false;
};

}  // namespace kestu::composer
