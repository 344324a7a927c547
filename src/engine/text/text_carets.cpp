/*
 * Answers what an editor asks of a text already broken into lines: where carets and selections are
 * drawn, which place a point or a key press leads to, and what word or line surrounds a place.
 * `LineIndexAt` leads from a byte offset to its line, and `RowOf` from shaping units on that line
 * to a rectangle in the box's space, where y points up. Pango replies with an index and a count of
 * characters to pass, which `PlaceAfter` turns back into a byte offset. Nothing here changes the
 * layout, so the answers hold for the width last set.
 */
#include <algorithm>

#include "engine/text/text_lines.h"

namespace kestu::inline engine {
namespace {

/// Walks a text character by character, knowing what kind of boundary it is at.
class Cursor {
public:
    // `place` must be where a character starts; one beyond the text counts as its end. The text is
    // kept by reference.
    Cursor(PangoLayout* shaped, const std::string& text, std::size_t place)
        : _text(text), _at(text.c_str() + std::min(place, text.size())) {
        int count = 0;
        // The attributes are counted in characters, not bytes: in "aéb", byte 3 is entry 2. There
        // is one more entry than characters, so the end of the text can be read too.
        _boundary = pango_layout_get_log_attrs_readonly(shaped, &count) + g_utf8_pointer_to_offset(text.c_str(), _at);
    }

    std::size_t Place() const { return _at - _text.c_str(); }
    const PangoLogAttr* operator->() const { return _boundary; }

    /// Returns false at the end of the text.
    bool Move(int direction) {
        if (Place() == (direction > 0 ? _text.size() : 0)) return false;
        _at = g_utf8_offset_to_pointer(_at, direction > 0 ? 1 : -1);
        // One entry, while `_at` moves by one to four bytes. The two must stay in step.
        _boundary += direction > 0 ? 1 : -1;
        return true;
    }

private:
    const std::string& _text;
    const char* _at;
    const PangoLogAttr* _boundary;
};

// In "aéb", index 1 and one character give 3, the byte after the "é".
std::size_t PlaceAfter(const std::string& text, int index, int characters) {
    return g_utf8_offset_to_pointer(text.c_str() + index, characters) - text.c_str();
}

}  // namespace

// `std::ranges::max` needs at least one line, which `Lines` promises. A rectangle starts at its
// lowest corner, hence the top of all lines less their height.
Rect TextLayout::Bounds() const {
    const Line& widest = std::ranges::max(_lines->All, {}, [](const Line& line) { return line.Logical.width; });
    return {{LeftOf(widest), TopOf(LineCount()) - Height()},
            {static_cast<float>(widest.Logical.width) * Scale(), Height()}};
}

Rect TextLayout::CaretAt(std::size_t place) const {
    const int index = LineIndexAt(place);
    const Line& line = _lines->All[index];
    int x = 0;
    // The end of a line is behind its last grapheme, which is on the left if that is written from the right.
    const bool behind = place >= line.End() && line.End() > line.Start();
    // In a line of bytes 0 to 3, place 3 becomes the far edge of the grapheme at 2. An empty line
    // has no such grapheme and uses its own start.
    const std::size_t at = behind ? Step(line.End(), -1, Unit::Grapheme) : std::min(place, line.End());
    pango_layout_line_index_to_x(line.Shaped, static_cast<int>(at), behind, &x);
    return RowOf(index, static_cast<float>(x), static_cast<float>(x));
}

std::size_t TextLayout::PlaceNearest(Vector2 point) const {
    // The line height and the scale would be zero, and both are divisors below.
    if (_style.Size == 0) return 0;
    const float row = (TopOf(LineCount()) - point.y) / LineHeight();
    const Line& line =
        _lines->All[row > 0 ? static_cast<int>(std::min(row, static_cast<float>(LineCount()) - 1.f)) : 0];
    const float x = (point.x - LeftOf(line)) / Scale();
    int index = 0, trailing = 0;
    pango_layout_line_x_to_index(line.Shaped, x > 0 ? static_cast<int>(std::min(x, 2e9f)) : -1, &index, &trailing);
    // The end of a wrapped line is also the start of the next, where the caret would be drawn.
    // `LineAround` gives the last place that stays on the line clicked.
    return std::min(PlaceAfter(_text, index, trailing), LineAround(line.Start()).To);
}

// Gives one rectangle per run touched, so text of mixed direction can have several on a line.
std::vector<Rect> TextLayout::SelectionRects(std::size_t from, std::size_t to) const {
    std::vector<Rect> rects;
    for (int index = LineIndexAt(from); index <= LineIndexAt(to); ++index) {
        std::int64_t left = 0;  // In shaping units, which are whole.
        for (const PangoGlyphItem* run : _lines->All[index].Runs()) {
            PangoItem& item = *run->item;
            const auto xOf = [&](std::size_t place) {
                // A run of 5 bytes at offset 10 and a selection from 12 to 30 give 2 and 5. For a
                // run outside the selection both ends clamp to the same offset, and it adds
                // nothing. The limit of `kMaxBytes` keeps a huge place from wrapping in the cast.
                const int offset =
                    std::clamp(static_cast<int>(std::min(place, kMaxBytes)) - item.offset, 0, item.length);
                int x = 0;
                pango_glyph_string_index_to_x(run->glyphs, _text.c_str() + item.offset, item.length, &item.analysis,
                                              offset, false, &x);
                return static_cast<float>(left + x);
            };
            const float a = xOf(from), b = xOf(to);
            // In a run written from the right, the later place has the smaller x.
            if (a != b) rects.push_back(RowOf(index, std::min(a, b), std::max(a, b)));
            left += pango_glyph_string_get_width(run->glyphs);
        }
    }
    return rects;
}

std::size_t TextLayout::Step(std::size_t place, int direction, Unit unit) const {
    Cursor cursor(_lines->Shaped.get(), _text, place);
    // Moves before it looks, so a place already on a boundary is left. By words, "one two" is
    // crossed from 0 to 3 to 7, and back from 7 to 4 to 0.
    while (cursor.Move(direction)) {
        const bool atWordEdge = direction > 0 ? cursor->is_word_end : cursor->is_word_start;
        if (cursor->is_cursor_position && (unit == Unit::Grapheme || atWordEdge)) break;
    }
    return cursor.Place();
}

std::size_t TextLayout::StepSideways(std::size_t place, int direction) const {
    place = std::min(place, _text.size());
    // With every run at level 0, the order shown is the reading order, and `Step` will do.
    const auto runs = _lines->All[LineIndexAt(place)].Runs();
    // Pango's own way skips a place at the end of every wrapped line, so it is used only where it is needed.
    if (std::ranges::all_of(runs, [](const PangoGlyphItem* run) { return run->item->analysis.level == 0; })) {
        return Step(place, direction, Unit::Grapheme);
    }
    int index = 0, trailing = 0;
    pango_layout_move_cursor_visually(_lines->Shaped.get(), true, static_cast<int>(place), 0, direction, &index,
                                      &trailing);
    // Pango reports -1 or `G_MAXINT` when the move leads off either end of the text; the caret
    // then stays.
    return index < 0 || index == G_MAXINT ? place : PlaceAfter(_text, index, trailing);
}

TextLayout::Range TextLayout::WordAround(std::size_t place) const {
    Cursor start(_lines->Shaped.get(), _text, place);
    // Just behind a word, that word is meant and not the gap after it: place 3 in "one two" gives
    // 0 to 3. Place 4 starts a word and gives 4 to 7.
    if (start->is_word_end && !start->is_word_start) start.Move(-1);
    while (!start->is_word_boundary && start.Move(-1)) {
    }
    // `start` is on a boundary by now, so `end` has to move before it tests.
    Cursor end = start;
    while (end.Move(1) && !end->is_word_boundary) {
    }
    return {start.Place(), end.Place()};
}

TextLayout::Range TextLayout::LineAround(std::size_t place) const {
    const int index = LineIndexAt(place);
    const Line& line = _lines->All[index];
    // A line broken for width ends where the next starts, while a line break in the text lies
    // between the two. "ab cd" wrapped into 0–3 and 3–5 gives 0 to 2 for its first line.
    const bool wrapped = index + 1 < LineCount() && _lines->All[index + 1].Start() == line.End();
    return {line.Start(), wrapped ? Step(line.End(), -1, Unit::Grapheme) : line.End()};
}

int TextLayout::LineIndexAt(std::size_t place) const {
    return static_cast<int>(std::ranges::upper_bound(_lines->All, place, {}, &Line::Start) - _lines->All.begin()) - 1;
}

/// `left` and `right` are in shaping units from the line's left end.
Rect TextLayout::RowOf(int lineIndex, float left, float right) const {
    return {{LeftOf(_lines->All[lineIndex]) + left * Scale(),
             TopOf(LineCount()) - static_cast<float>(lineIndex + 1) * LineHeight()},
            {(right - left) * Scale(), LineHeight()}};
}

}  // namespace kestu::inline engine
