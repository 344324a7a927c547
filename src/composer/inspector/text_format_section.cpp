/*
 * Shows a text widget's font, size, style, alignment and colour, and passes the user's choices
 * back to the widget. OnWidgetSet fills the controls from the text data, and the setters go the
 * other way through Editable(), doing nothing to the widget when that is null. The font dropdown
 * and _fontAssets share one numbering, shifted by one for the default font at the top, and three
 * methods depend on it.
 */
#include "composer/inspector/text_format_section.h"

#include "composer/inspector/field_text.h"

namespace kestu::composer {

using Self = WidgetInspectorTextFormatSection;

void WidgetInspectorTextFormatSection::Describe(Description<Self>& type) {
    type.Name("WidgetInspectorTextFormatSection").Extends<WidgetInspectorSection>();
    type.Field("composerConfig", &Self::_composerConfig);
    type.Field("fontFamilyDropdown", &Self::_fontFamilyDropdown);
    type.Field("fontSizeSlider", &Self::_fontSizeSlider);
    type.Field("fontSizeLabel", &Self::_fontSizeLabel);
    type.Field("fontStyleBoldToggle", &Self::_fontStyleBoldToggle);
    type.Field("fontStyleItalicToggle", &Self::_fontStyleItalicToggle);
    type.Field("fontStyleUnderlineToggle", &Self::_fontStyleUnderlineToggle);
    type.Field("alignLeftToggle", &Self::_alignLeftToggle);
    type.Field("alignCenterToggle", &Self::_alignCenterToggle);
    type.Field("alignRightToggle", &Self::_alignRightToggle);
    type.Field("colorPalette", &Self::_colorPalette);
    type.Operation("SetFontFamily", &Self::SetFontFamily);
    type.Operation("SetFontSize", &Self::SetFontSize);
    type.Operation("SetBold", &Self::SetBold);
    type.Operation("SetItalic", &Self::SetItalic);
    type.Operation("SetUnderline", &Self::SetUnderline);
    type.Operation("SetAlignmentLeft", &Self::SetAlignmentLeft);
    type.Operation("SetAlignmentCenter", &Self::SetAlignmentCenter);
    type.Operation("SetAlignmentRight", &Self::SetAlignmentRight);
    type.Operation("SetColor", &Self::SetColor);
    type.Operation("EditContent", &Self::EditContent);
}

void WidgetInspectorTextFormatSection::OnWidgetSet() {
    const content::TextData& text = Widget()->Text();
    // The dropdown is filled for the first widget and kept for later ones. Filling adds at least
    // the default font, so this test fails from then on and the options are not appended twice.
    if (_fontFamilyDropdown->Options().empty()) PopulateFontFamilyDropdown();
    // Fonts are matched by name and not by pointer, so the text may hold its own copy of the
    // font's data.
    const auto font = text.FontAsset ? std::ranges::find(_fontAssets, text.FontAsset->Name, &content::FontAsset::Name)
                                     : _fontAssets.end();
    // The third configured font, at position 2, is option 3. A text without a font, or with one
    // that the configuration lacks, shows option 0, the default.
    _fontFamilyDropdown->SetValue(font == _fontAssets.end() ? 0 : 1 + static_cast<int>(font - _fontAssets.begin()));

    _fontStyleBoldToggle->SetIsSelected(HasFlag(text.FontStyle, FontStyles::Bold));
    _fontStyleItalicToggle->SetIsSelected(HasFlag(text.FontStyle, FontStyles::Italic));
    _fontStyleUnderlineToggle->SetIsSelected(HasFlag(text.FontStyle, FontStyles::Underline));

    const bool left = text.TextAlignment == TextAlignment::Left, right = text.TextAlignment == TextAlignment::Right;
    _alignLeftToggle->SetIsSelected(left);
    _alignRightToggle->SetIsSelected(right);
    // Any alignment other than left or right is shown as centred, so exactly one of the three
    // toggles is selected.
    _alignCenterToggle->SetIsSelected(!left && !right);

    // As the slider is set silently, SetFontSize is not relied on to write the label, and the next
    // line does it.
    _fontSizeSlider->SetValueSilently(text.FontSize);
    _fontSizeLabel->SetText(NumberText(text.FontSize, NumberKind::Length));
    _colorPalette->DeselectAll();
    _colorPalette->SetColor(text.TextColor);
}

// Option 0 is the default font and option n is _fontAssets[n - 1], so both must keep the same
// order. Without a configuration only the default is offered. A font without a name still gets a
// blank option, since leaving it out would shift those after it.
void WidgetInspectorTextFormatSection::PopulateFontFamilyDropdown() {
    if (_composerConfig) _fontAssets = _composerConfig->GetFontAssets();
    _fontFamilyDropdown->AddOption("Noto Sans");
    for (const auto& font : _fontAssets) _fontFamilyDropdown->AddOption(font->Name.value_or(""));
}

void WidgetInspectorTextFormatSection::SetFontFamily(int index) {
    if (auto* widget = Editable())
        widget->SetFontFamily(index >= 1 && index <= std::ssize(_fontAssets) ? _fontAssets[index - 1] : nullptr);
}

void WidgetInspectorTextFormatSection::SetFontSize(float size) {
    // The label follows the slider even when no widget can be edited. It shows whole numbers, but
    // the widget receives the size unrounded: 23.6 is shown as "24" and passed on as 23.6.
    _fontSizeLabel->SetText(NumberText(size, NumberKind::Length));
    if (auto* widget = Editable()) widget->SetFontSize(size);
}

void WidgetInspectorTextFormatSection::SetStyle(FontStyles style, bool value) {
    if (auto* widget = Editable()) widget->SetFontStyle(style, value);
}

void WidgetInspectorTextFormatSection::SetAlignment(HorizontalTextAlignment alignment, bool chosen) {
    // A toggle also reports when it is switched off. Going from left to right can bring false for
    // left and true for right, and ignoring the false one makes their order irrelevant.
    if (auto* widget = Editable(); widget && chosen) widget->SetHorizontalAlignment(alignment);
}

void WidgetInspectorTextFormatSection::SetColor(Color color) {
    if (auto* widget = Editable()) widget->SetColor(color);
}

void WidgetInspectorTextFormatSection::EditContent() {
    if (auto* widget = Editable()) widget->EditContent();
}

}  // namespace kestu::composer
