/*
 * Declares the inspector section for formatting text. Its public methods are the operations that
 * Describe registers for the controls; the style and alignment ones each fix one value and share a
 * private method. The references to controls are registered there too, whereas _fontAssets is
 * filled by the section itself.
 */
#pragma once

#include "composer/inspector/color_palette_controller.h"
#include "composer/inspector/widget_inspector_section.h"
#include "composer/widgets/composer_text_widget.h"
#include "core/configuration/kestu_composer_configuration.h"
#include "engine/controls/dropdown.h"
#include "engine/controls/slider.h"

namespace kestu::composer {

class WidgetInspectorTextFormatSection final : public WidgetInspectorSection<ComposerTextWidget> {
public:
    static void Describe(Description<WidgetInspectorTextFormatSection>& type);

    /// The configuration's fonts count from 1; anything else is the default font.
    void SetFontFamily(int index);
    void SetFontSize(float size);
    // The three styles are flags that combine, so each is switched on or off without regard to the
    // others.
    void SetBold(bool value) { SetStyle(FontStyles::Bold, value); }
    void SetItalic(bool value) { SetStyle(FontStyles::Italic, value); }
    void SetUnderline(bool value) { SetStyle(FontStyles::Underline, value); }
    // Alignments exclude one another, so only true has an effect; switching one off changes
    // nothing until another is switched on.
    void SetAlignmentLeft(bool value) { SetAlignment(HorizontalTextAlignment::Left, value); }
    void SetAlignmentCenter(bool value) { SetAlignment(HorizontalTextAlignment::Center, value); }
    void SetAlignmentRight(bool value) { SetAlignment(HorizontalTextAlignment::Right, value); }
    void SetColor(Color color);
    /// The inspector stays open.
    void EditContent();

private:
    void OnWidgetSet() override;
    void PopulateFontFamilyDropdown();
    void SetStyle(FontStyles style, bool value);
    void SetAlignment(HorizontalTextAlignment alignment, bool chosen);

    // May be unset, in which case only the default font is offered.
    Ref<core::KestuComposerConfiguration> _composerConfig;
    Ref<Dropdown> _fontFamilyDropdown;
    Ref<Slider> _fontSizeSlider;
    Ref<Label> _fontSizeLabel;
    Ref<ui::SelectableElement> _fontStyleBoldToggle, _fontStyleItalicToggle, _fontStyleUnderlineToggle;
    Ref<ui::SelectableElement> _alignLeftToggle, _alignCenterToggle, _alignRightToggle;
    Ref<ColorPaletteController> _colorPalette;
    // In the order of the dropdown's options after the first, so option 1 is element 0.
    content::Nodes<content::FontAsset> _fontAssets;
};

}  // namespace kestu::composer
