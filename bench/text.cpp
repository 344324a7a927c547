#include <algorithm>
#include <chrono>

#include <fmt/core.h>

#include "engine/text/text_layout.h"
#include "engine/text/typography.h"

using namespace kestu;

namespace {

void Report(std::string_view name, int runs, auto work) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(times);
    fmt::print("{} {:.3f} ms\n", name, times[times.size() / 2]);
}

}  // namespace

int main() {
    Typography fonts;
    Report("text_first_font", 1, [&] { fonts.DefaultFont(); });

    std::string ascii;
    for (char each = '!'; each <= '~'; ++each) ascii += each;
    const TextLayout everyGlyph(ascii, fonts.DefaultFont(), {});
    Report("text_94_new_glyphs", 9, [&] {
        GlyphAtlas atlas;
        everyGlyph.Draw(atlas);
    });

    Report("text_wrapped_sentence", 99, [&] {
        TextLayout layout("The quick brown fox jumps over the lazy dog", fonts.DefaultFont(), {});
        layout.SetBox({{}, {200, 100}});
        layout.Draw(fonts.Atlas());
    });

    Report("text_longest_in_no_width", 1,
           [&] { TextLayout(std::string(TextLayout::kMaxBytes, 'x'), fonts.DefaultFont(), {}).SetBox({}); });
}
