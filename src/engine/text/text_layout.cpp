/*
 * Shapes a text once, breaks it into lines for the width of its box and works out where these
 * lines go. The constructor breaks it without a width to learn the natural one; `SetBox` breaks it
 * again only if the width Pango is given changes. Everything else is computed on demand from the
 * box, the style and the lines. The entries of `_lines->All` point into the Pango layout, so
 * `BreakLines` must follow whatever makes Pango lay the text out anew.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/text_lines.h"
#include "engine/text/utf8.h"

namespace kestu::inline engine {
namespace {

constexpr float kMinSize = 1e-4f, kMaxSize = 1e6f;
constexpr float kScriptScale = 0.6f;

}  // namespace

TextLayout::TextLayout(std::string_view text, std::shared_ptr<Font> font, const TextStyle& style)
    : _font(std::move(font)), _style(style), _lines(std::make_unique<Lines>()) {
    // Written so that a size that is not a number fails the comparison too and becomes 0, which
    // means not shown.
    _style.Size = style.Size >= kMinSize ? std::min(style.Size, kMaxSize) : 0;
    // Every place handed in or out is an offset into this repaired and shortened text, not into
    // the argument.
    _text = Utf8Prefix(RepairUtf8(text), kMaxBytes);
    _lines->Shaped = _font->GetShaper().Shape(_text, _style.Styles);

    const HorizontalTextAlignment alignment = HorizontalPart(_style.Alignment);
    const bool flush = alignment == HorizontalTextAlignment::Flush;
    pango_layout_set_justify(_lines->Shaped.get(), flush || alignment == HorizontalTextAlignment::Justified);
    pango_layout_set_justify_last_line(_lines->Shaped.get(), flush);
    // No width is set yet, so lines end only where the text itself breaks them.
    BreakLines();
    for (const Line& line : _lines->All)
        _naturalWidth = std::max(_naturalWidth, static_cast<float>(line.Logical.width) * Scale());
    _box.Size.x = _naturalWidth;
}

// Defined here because `Lines` is incomplete in the header, and `unique_ptr` needs the whole type
// to delete it.
TextLayout::~TextLayout() = default;

void TextLayout::SetBox(const Rect& box) {
    _box = box;
    const bool stretches = HorizontalPart(_style.Alignment) == HorizontalTextAlignment::Flush;
    // With a natural width of 100, a box of 150 needs no width unless the text is flush, and one
    // of 80 needs it only if the style wraps. -1 tells Pango to neither wrap nor justify.
    const bool fitted = box.Width() >= _naturalWidth ? stretches : _style.Wrap;
    const int width = fitted && _style.Size > 0 ? WidthInShapingUnits() : -1;
    // Moving the box, changing its height or widening one that already holds the text mostly ends
    // here.
    if (width == pango_layout_get_width(_lines->Shaped.get())) return;
    pango_layout_set_width(_lines->Shaped.get(), width);
    BreakLines();
}

int TextLayout::LineCount() const {
    return static_cast<int>(_lines->All.size());
}

float TextLayout::LineHeight() const {
    // The font's own, so that a character from another font does not shift the lines.
    const Shaper::Metrics& metrics = _font->GetShaper().GetMetrics();
    // Uses the full size for small script text as well, so its lines are as far apart as ordinary
    // ones.
    return (metrics.Ascent + metrics.Descent) * _style.Size;
}

/// From shaping units to the box's.
float TextLayout::Scale() const {
    const bool small = HasFlag(_style.Styles, FontStyles::Superscript | FontStyles::Subscript);
    // At size 16 an em of 32768 units comes to 16, or to 9.6 with the script scale.
    return _style.Size * (small ? kScriptScale : 1) / Shaper::kEm;
}

int TextLayout::WidthInShapingUnits() const {
    constexpr float kSlack = 32;  // Rounding must not wrap a line that was measured to fit.
    const float width = _box.Width() / Scale();
    // The slack is 1/1024 of an em. The cap keeps the cast within an int, and a negative width
    // counts as none.
    return static_cast<int>((width > 0 ? std::min(width, 1e9f) : 0) + kSlack);
}

void TextLayout::BreakLines() {
    _lines->All.clear();
    for (GSList* line = pango_layout_get_lines_readonly(_lines->Shaped.get()); line; line = line->next) {
        _lines->All.emplace_back(static_cast<PangoLayoutLine*>(line->data));
    }
}

float TextLayout::LeftOf(const Line& line) const {
    using enum HorizontalTextAlignment;
    // Negative if the line is wider than the box: a centred line then sticks out equally on both
    // sides, a right-aligned one on the left.
    const float spare = _box.Width() - static_cast<float>(line.Logical.width) * Scale();
    switch (HorizontalPart(_style.Alignment)) {
        case Left: break;
        case Center: return _box.Min.x + spare / 2;
        case Right: return _box.Min.x + spare;
        case Justified:
        // Matters for lines that are not stretched, such as a paragraph's last: they start on the
        // side their script is read from.
        case Flush: return _box.Min.x + (line.Shaped->resolved_dir == PANGO_DIRECTION_RTL ? spare : 0);
        case GeoAligned:
            // Puts the middle of the ink, not the origin, at the box's centre: ink from 2 to 12
            // moves the origin 7 to the left, before scaling.
            return _box.Center().x -
                   (static_cast<float>(line.Ink.x) + static_cast<float>(line.Ink.width) / 2.f) * Scale();
    }
    return _box.Min.x;
}

/// The top of the first line when that many are shown.
float TextLayout::TopOf(int lineCount) const {
    const Shaper::Metrics& metrics = _font->GetShaper().GetMetrics();
    const float ascent = metrics.Ascent * _style.Size, height = static_cast<float>(lineCount) * LineHeight();
    const float middle = _box.Height() / 2;

    // How far the first baseline lies below the box's top. For `Middle`, a box 100 high, an ascent
    // of 16 and two lines of 20 give 50 - 20 + 16 = 46, so the lines fill 30 to 70.
    const float baselineDepth = [&] {
        using enum VerticalTextAlignment;
        switch (VerticalPart(_style.Alignment)) {
            case Top: break;
            case Middle: return middle - height / 2 + ascent;
            case Bottom: return _box.Height() - height + ascent;
            case Baseline: return middle;
            case Capline: return middle + metrics.CapHeight * _style.Size / 2;
            case Midline: {
                // Needs a `lineCount` from 1 up to the number of lines.
                const PangoRectangle &first = _lines->All.front().Ink, &last = _lines->All[lineCount - 1].Ink;
                const float inkBottom =
                    height - LineHeight() + (static_cast<float>(last.y) + static_cast<float>(last.height)) * Scale();
                // Ink is measured down from a baseline. For a single line with ink from -12 to 2,
                // the middle is at -5, so the baseline goes 5 below the box's middle.
                return middle - (static_cast<float>(first.y) * Scale() + inkBottom) / 2;
            }
        }
        return ascent;
    }();
    // A baseline a whole number of units below the top lies between two rows of pixels, which keeps small text crisp.
    return _box.Max().y - (_style.Size >= 8 ? std::round(baselineDepth) : baselineDepth) + ascent;
}

}  // namespace kestu::inline engine
