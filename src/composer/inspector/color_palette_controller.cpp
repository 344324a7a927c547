/*
 * Offers a fixed list of colours as swatches and keeps the chosen colour in step with the
 * selectable group. The swatches are made at the first selection, which enabling also triggers, so
 * a colour set beforehand is picked up then. Choices made in the group reach
 * OnSelectionChangedHandler, which reports only a colour that differs from the stored one.
 */
#include "composer/inspector/color_palette_controller.h"

#include "engine/base/log.h"
#include "engine/canvas/graphic.h"
#include "engine/data/description.h"

namespace kestu::composer {
namespace {

std::string TextOf(Color color) {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", color.R, color.G, color.B, color.A);
}

}  // namespace

void ColorPaletteController::Describe(Description<ColorPaletteController>& type) {
    type.Name("ColorPaletteController");
    type.Field("selectableGroup", &ColorPaletteController::_selectableGroup);
    type.Field("selectableTemplate", &ColorPaletteController::_selectableTemplate);
    type.Field("colors", &ColorPaletteController::_colors);
    type.Field("onValueChanged", &ColorPaletteController::OnValueChanged);
}

void ColorPaletteController::CreatePalette() {
    // Runs once; colours added to the list later get no swatch.
    if (std::exchange(_initialized, true)) return;
    for (const Color color : _colors) {
        // A colour listed twice gets one swatch, because SwatchOf would only ever find the first.
        if (SwatchOf(color)) continue;
        const auto element = _selectableTemplate.Instantiate(&Owner());
        element->SetGroup(_selectableGroup);
        element->Owner().FindChild("Face")->GetComponent<Graphic>()->SetColor(color);
        _swatches.push_back({color, element});
    }
    _selectableGroup->OnSelectionChanged.Add(this, &ColorPaletteController::OnSelectionChangedHandler);
}

Ref<ui::SelectableElement> ColorPaletteController::SwatchOf(Color color) const {
    const auto found = std::ranges::find(_swatches, color, &Swatch::Color);
    return found == _swatches.end() ? nullptr : found->Element;
}

void ColorPaletteController::SelectColor(Color color, bool matchClosest) {
    CreatePalette();
    if (matchClosest && !SwatchOf(color)) {
        Log("{} not found, finding closest... ", TextOf(color));
        color = GetClosestPaletteColor(color);
        Log("Cloest color: {}", TextOf(color));
    }
    const auto swatch = SwatchOf(color);
    if (!swatch) return Log("{} couldn't be matched to palette.", TextOf(color));
    // Stored before the swatch is selected, so that the handler, when told of this selection,
    // finds the same colour and raises no event.
    _selectedColor = color;
    swatch->SetIsSelected(true);
}

Color ColorPaletteController::GetSelected() const {
    const auto found = std::ranges::find(_swatches, _selectableGroup->GetSelectedElement(), &Swatch::Element);
    // With nothing selected the stored colour is returned, so clearing the selection does not
    // count as a change of colour.
    return found == _swatches.end() ? _selectedColor : found->Color;
}

void ColorPaletteController::DeselectAll() {
    for (const Swatch& swatch : _swatches) swatch.Element->SetIsSelected(false);
}

Color ColorPaletteController::GetClosestPaletteColor(Color color) const {
    // std::ranges::min must not be given an empty range.
    if (_colors.empty()) return color;
    return std::ranges::min(_colors, {}, [&](Color each) { return GetDistance(each, color); });
}

float ColorPaletteController::GetDistance(Color current, Color match) {
    // From (0.5, 0, 0), both (1, 0, 0) and (0, 0, 0) are 0.25 away, so whichever is listed first
    // wins.
    const Vector3 difference(current.R - match.R, current.G - match.G, current.B - match.B);
    return glm::dot(difference, difference);
}

void ColorPaletteController::OnSelectionChangedHandler() {
    const Color selected = GetSelected();
    if (std::exchange(_selectedColor, selected) != selected) OnValueChanged.Raise(selected);
}

}  // namespace kestu::composer
