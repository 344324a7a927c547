/*
 * Times text layout and drawing with one shared Typography. The first figure has to come first, as
 * every later one uses the default font that it asks for.
 */
#include "engine/text/text_layout.h"
#include "engine/text/typography.h"
#include "figures.h"

using namespace kestu;

int main() {
    Typography fonts;
    ReportTime("text_first_font", 1, [&] { fonts.DefaultFont(); });

    std::string ascii;
    for (char each = '!'; each <= '~'; ++each) ascii += each;
    const TextLayout everyGlyph(ascii, fonts.DefaultFont(), {});
    ReportTime("text_94_new_glyphs", 9, [&] {
        // Made inside the timed work, so each call starts with an empty atlas.
        GlyphAtlas atlas;
        everyGlyph.Draw(atlas);
    });

    ReportTime("text_wrapped_sentence", 99, [&] {
        TextLayout layout("The quick brown fox jumps over the lazy dog", fonts.DefaultFont(), {});
        layout.SetBox({{}, {200, 100}});
        layout.Draw(fonts.Atlas());
    });

    ReportTime("text_longest_in_no_width", 1,
               [&] { TextLayout(std::string(TextLayout::kMaxBytes, 'x'), fonts.DefaultFont(), {}).SetBox({}); });
}
