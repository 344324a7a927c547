#pragma once

#include <string>

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_style.h"

namespace kestu::inline engine {

struct TextGeometry {
    std::vector<Rect> Highlights;  ///< Behind the glyphs.
    std::vector<GlyphQuad> Glyphs;
    std::vector<Rect> Rules;  ///< Underlines and strokes through.
};

/// Plain text set in a box. Places in the text are byte offsets, once it has been through `RepairUtf8`.
class TextLayout {
public:
    /// What follows this many bytes is left out: the time to break a paragraph grows with the square of its length.
    static constexpr std::size_t kMaxBytes = std::size_t{32} * 1024;

    TextLayout(std::string_view text, std::shared_ptr<Font> font, const TextStyle& style);
    ~TextLayout();

    /// Cheap unless the width changes.
    void SetBox(const Rect& box);

    /// The width at which nothing wraps.
    float NaturalWidth() const { return _naturalWidth; }
    /// Of all the lines at the box's width, whether they are shown or not.
    float Height() const { return static_cast<float>(LineCount()) * LineHeight(); }
    int LineCount() const;
    float LineHeight() const;

    /// With `window`, whatever lies outside that is cut away, in place of the style's own overflow.
    TextGeometry Draw(GlyphAtlas& atlas, const std::optional<Rect>& window = {}) const;

    // For editing. These take every line to be shown.

    /// Around all the lines.
    Rect Bounds() const;
    /// As high as its line, and of no width.
    Rect CaretAt(std::size_t place) const;
    std::size_t PlaceNearest(Vector2 point) const;
    std::vector<Rect> SelectionRects(std::size_t from, std::size_t to) const;

    enum class Unit { Grapheme, Word };
    /// The next boundary in reading order, onwards for a positive `direction`, or else the end of the text.
    std::size_t Step(std::size_t place, int direction, Unit unit) const;
    /// One grapheme to the right as it is shown, or to the left for a negative `direction`.
    std::size_t StepSideways(std::size_t place, int direction) const;

    struct Range {
        std::size_t From, To;
    };
    Range WordAround(std::size_t place) const;
    /// Its end is the last place whose caret is on that line.
    Range LineAround(std::size_t place) const;

private:
    class Painter;
    struct Lines;
    struct Line;

    float Scale() const;
    int WidthInShapingUnits() const;
    void BreakLines();
    int LineIndexAt(std::size_t place) const;
    float LeftOf(const Line& line) const;
    float TopOf(int lineCount) const;
    Rect RowOf(int lineIndex, float left, float right) const;

    std::shared_ptr<Font> _font;
    TextStyle _style;
    std::string _text;
    Rect _box;
    float _naturalWidth = 0;
    std::unique_ptr<Lines> _lines;
};

}  // namespace kestu::inline engine
