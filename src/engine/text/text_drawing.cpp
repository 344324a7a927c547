/*
 * Turns the lines of a layout into textured quads, highlights and rules, all in the box's space.
 * `Draw` makes a `Painter` for a single use. Its constructor settles how overflow is handled,
 * either by cutting at a window or by leaving out lines and letters, and `Paint` then goes down
 * the shown lines. A pen passes through `AddLine` and `AddRun` and gathers the advances, while
 * `AddGlyph` and `AddRect` do the cutting and collect what is left.
 */
#include <algorithm>
#include <cmath>

#include "engine/text/text_lines.h"

namespace kestu::inline engine {
namespace {

// In ems.
constexpr float kBoldThickening = 0.045f, kMediumThickening = 0.02f;
// Taken of the style's full size, positive upwards from the baseline.
constexpr float kSuperscriptRise = 0.35f, kSubscriptRise = -0.14f;
// Taken of the em as drawn, so rules move closer and get thinner with smaller script text.
constexpr float kUnderlineRise = -0.13f, kStrikethroughRise = 0.28f, kRuleThickness = 0.06f;

}  // namespace

// Holds references to the layout and the atlas, so it must not outlive either. `Paint` can only be
// called on an rvalue because it moves the geometry out.
class TextLayout::Painter {
public:
    Painter(const TextLayout& layout, GlyphAtlas& atlas, const std::optional<Rect>& window)
        : _layout(layout), _style(layout._style), _shaper(layout._font->GetShaper()), _atlas(atlas), _window(window) {
        using enum TextOverflow;
        // Leaves both flags false, so an explicit window sees every line in full and only cuts.
        if (window) return;
        const TextOverflow overflow = _style.Overflow;
        if (overflow == Masking || overflow == ScrollRect) _window = layout._box;
        _abbreviates = overflow == Ellipsis;
        _truncates = overflow == Truncate || overflow == Page || overflow == Linked;
    }

    TextGeometry Paint() && {
        const int shown = ShownLines();
        // Alignment counts only the lines shown: two lines left of five are centred as two.
        const float top = _layout.TopOf(shown);
        for (int i = 0; i < shown; ++i) {
            const Line& line = _layout._lines->All[i];
            const float lineTop = top - static_cast<float>(i) * _layout.LineHeight();
            // The last line shown ends in an ellipsis if others follow it, even if it fits by
            // itself.
            const bool hidesMore = i + 1 == shown && shown < _layout.LineCount();
            if (_abbreviates && (hidesMore || line.Logical.width > _layout.WidthInShapingUnits())) {
                AddAbbreviated(line, lineTop);
            } else {
                AddLine(line, lineTop);
            }
        }
        return std::move(_geometry);
    }

private:
    bool Has(FontStyles style) const { return HasFlag(_style.Styles, style); }

    int ShownLines() const {
        const int all = _layout.LineCount();
        const float fitting = _layout._box.Height() / _layout.LineHeight() + 0.05f;
        if (!(_abbreviates || _truncates) || fitting >= static_cast<float>(all)) return all;
        return fitting > 1 ? static_cast<int>(fitting) : 1;
    }

    void AddAbbreviated(const Line& line, float top) {
        std::string text = _layout._text.substr(line.Start(), line.End() - line.Start());
        // Keeps spaces from standing before the ellipsis. In a line of nothing but spaces, `npos`
        // + 1 wraps to 0 and all of it goes.
        text.erase(text.find_last_not_of(' ') + 1);
        // The ellipsis is part of the text because Pango adds its own only where the width is
        // exceeded. If that happens, this one is cut off with the end and Pango's takes its place.
        const ShapedText shaped = _shaper.Shape(text + "…", _style.Styles);
        pango_layout_set_width(shaped.get(), _layout.WidthInShapingUnits());
        pango_layout_set_ellipsize(shaped.get(), PANGO_ELLIPSIZE_END);
        // The line belongs to `shaped`, which therefore has to last until `AddLine` returns.
        AddLine(Line(pango_layout_get_line_readonly(shaped.get(), 0)), top);
    }

    void AddLine(const Line& line, float top) {
        const float rise = Has(FontStyles::Superscript) ? kSuperscriptRise
                           : Has(FontStyles::Subscript) ? kSubscriptRise
                                                        : 0;
        // The baseline lies an ascent below the line's top. With an ascent of 1 and a size of 20
        // that is 20 down, or 13 for a superscript.
        const Vector2 start(_layout.LeftOf(line), top - (_shaper.GetMetrics().Ascent - rise) * _style.Size);
        Vector2 pen = start;
        // Has to come before the rules, whose width is how far the pen has travelled.
        for (const PangoGlyphItem* run : line.Runs()) AddRun(*run, pen);

        // Letters beyond the box are dropped when truncating, so nothing should be ruled or
        // highlighted there either.
        const float left = _truncates ? std::max(start.x, _layout._box.Min.x) : start.x;
        const float width = (_truncates ? std::min(pen.x, _layout._box.Max().x) : pen.x) - left;
        const float em = _layout.Scale() * Shaper::kEm, height = _layout.LineHeight();
        const auto rule = [&](float ruleRise) {
            return Rect{{left, start.y + (ruleRise - kRuleThickness / 2) * em}, {width, kRuleThickness * em}};
        };
        if (Has(FontStyles::Underline)) AddRect(rule(kUnderlineRise), _geometry.Rules);
        if (Has(FontStyles::Strikethrough)) AddRect(rule(kStrikethroughRise), _geometry.Rules);
        if (Has(FontStyles::Highlight)) AddRect({{left, top - height}, {width, height}}, _geometry.Highlights);
    }

    void AddRun(const PangoGlyphItem& run, Vector2& pen) {
        PangoFont* font = run.item->analysis.font;
        if (!font) return;
        const Typeface& face = _shaper.TypefaceOf(font);
        const float scale = _layout.Scale();
        int em = 0;  // Small capitals may be a smaller font.
        // The font's em in shaping units. At a size of 16, one of 26214 units instead of 32768 is
        // drawn about 12.8 high.
        hb_font_get_scale(pango_font_get_hb_font(font), &em, nullptr);

        // Slant and thickening imitate a style only where the face found does not have it already.
        GlyphShape shape{.Thickening = ThickeningFor(face), .Slanted = Has(FontStyles::Italic) && !face.IsItalic()};
        for (const PangoGlyphInfo& glyph : std::span(run.glyphs->glyphs, run.glyphs->num_glyphs)) {
            // Pango's offsets point down, the box's y up.
            const Vector2 origin =
                pen + Vector2(glyph.geometry.x_offset, glyph.geometry.y_offset) * Vector2(scale, -scale);
            // Comes before the skips below, so a glyph that is not drawn still takes up its room.
            pen.x += static_cast<float>(glyph.geometry.width) * scale;
            if (glyph.glyph == PANGO_GLYPH_EMPTY) continue;
            // A rough test by origin alone, with room for large glyphs. It keeps far-off ones out
            // of the atlas; the exact cut comes in `AddGlyph`.
            if (_window && !_window->Grown(4 * _style.Size).Contains(origin)) continue;
            // An unknown character carries its code point here, not an index. Glyph 0 is the
            // face's own sign for a missing glyph.
            shape.Index = glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG ? 0 : glyph.glyph;
            AddGlyph(_atlas.Place(face, shape, origin, static_cast<float>(em) * scale));
        }
    }

    float ThickeningFor(const Typeface& face) const {
        if (face.IsBold()) return 0;
        if (Has(FontStyles::Bold)) return kBoldThickening;
        return _style.Weight == FontWeight::Medium ? kMediumThickening : 0;
    }

    void AddGlyph(GlyphQuad quad) {
        if (!quad.Page) return;
        if (_truncates) {
            const Rect box = _layout._box.Grown(0.15f * _style.Size);  // Letters overhang their advances.
            // Tests the ink, since the field's empty margin may stick out. Only the sides matter:
            // `ShownLines` has dealt with the height.
            if (quad.Ink.Min.x < box.Min.x || quad.Ink.Max().x > box.Max().x) return;
        }
        if (_window) {
            if (!quad.Bounds.Overlaps(*_window)) return;
            const Rect kept = quad.Bounds.Intersection(*_window);
            // The texture is cut by the same shares as the quad. If a quad 10 wide loses 4 on the
            // left, its texture starts 0.4 further in and keeps 0.6 of its width. This needs the
            // old bounds, so they are replaced afterwards.
            quad.Uv = {quad.Uv.At((kept.Min - quad.Bounds.Min) / quad.Bounds.Size),
                       quad.Uv.Size * kept.Size / quad.Bounds.Size};
            quad.Bounds = kept;
        }
        _geometry.Glyphs.push_back(std::move(quad));
    }

    void AddRect(const Rect& rect, std::vector<Rect>& list) const {
        const Rect kept = _window ? rect.Intersection(*_window) : rect;
        // Also drops a rule whose width came out negative because its line lies wholly outside the
        // box.
        if (kept.Width() > 0 && kept.Height() > 0) list.push_back(kept);
    }

    const TextLayout& _layout;
    const TextStyle& _style;
    Shaper& _shaper;
    GlyphAtlas& _atlas;
    std::optional<Rect> _window;
    bool _abbreviates = false, _truncates = false;
    TextGeometry _geometry;
};

TextGeometry TextLayout::Draw(GlyphAtlas& atlas, const std::optional<Rect>& window) const {
    // At size zero the line height is zero, and `ShownLines` divides by it.
    return _style.Size > 0 ? Painter(*this, atlas, window).Paint() : TextGeometry();
}

}  // namespace kestu::inline engine
