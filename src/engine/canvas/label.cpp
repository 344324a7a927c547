/*
 * Turns text into quads. Layout() builds the text layout on first use and keeps it until a setter
 * changes the text, font or style, and both measuring and drawing read from it. While the text is
 * edited, BuildMesh also moves everything by the scroll and adds the selection and the caret.
 */
#include "engine/canvas/label.h"

#include <cmath>

#include "engine/canvas/glyph_mesh.h"
#include "engine/data/description.h"
#include "engine/text/typography.h"

namespace kestu::inline engine {
namespace {

constexpr float kHighlightAlpha = 0.25f;

}  // namespace

void Label::Describe(Description<Label>& type) {
    type.Name("Label", Access::Content).Extends<Graphic>();
    type.Field("text", &Label::SetText);
    type.Field("size", &Label::SetFontSize);
    type.Field("style", &Label::SetFontStyle);
    type.Field("weight", &Label::SetWeight);
    type.Field("alignment", &Label::SetAlignment);
    type.Field("overflow", &Label::SetOverflow);
    type.Field("wrap", &Label::SetWrap);
    type.Operation("SetText", &Label::SetText, Access::Content);
}

Label::Label() {
    SetColor(kBlack);
    SetBlocksInput(false);
}

float Label::NaturalSize(Axis axis) const {
    // Rounded up, so that a text 41.2 wide asks for 42 and not for less than it needs.
    return std::ceil(axis == Horizontal ? Layout().NaturalWidth() : Layout().Height());
}

const TextLayout& Label::Layout() const {
    if (!_layout) _layout.emplace(_text, _font ? _font : Typography::Current().DefaultFont(), _style);
    // Set on every call, because the rectangle can change without the kept layout being dropped.
    _layout->SetBox(GetRect().LocalRect());
    return *_layout;
}

void Label::BuildMesh(Mesh& mesh, const Rect& rect) {
    const TextLayout& layout = Layout();
    const Editing editing = _editing.value_or(Editing());
    const auto scrolled = [&](const Rect& part) { return Rect{part.Min + editing.Scroll, part.Size}; };
    // Lies in the layout's space, before scrolling: with the rectangle starting at x = 0 and a
    // scroll of -30, it starts at 30 - 1.5 = 28.5. The extra caret width on both sides leaves room
    // for a caret at the very edge.
    std::optional<Rect> window;
    if (_editing)
        window = Insets{.Left = -kCaretWidth, .Right = -kCaretWidth}.Shrink({rect.Min - editing.Scroll, rect.Size});
    const auto addMark = [&](const Rect& mark, const Paint& paint) {
        // The window is read unchecked: only a selection or a caret leads here, and a label that
        // is not edited has neither.
        if (mark.Overlaps(*window)) mesh.AddQuad(scrolled(mark.Intersection(*window)), paint);
    };

    TextGeometry geometry = layout.Draw(Typography::Current().Atlas(), window);
    const Paint faint{.Tint = kWhite.WithAlpha(kHighlightAlpha)};
    // Highlights and selection go in before the glyphs, so that they lie behind the text.
    for (const Rect& highlight : geometry.Highlights) mesh.AddQuad(scrolled(highlight), faint);
    if (editing.SelectedFrom < editing.SelectedTo) {
        for (const Rect& row : layout.SelectionRects(editing.SelectedFrom, editing.SelectedTo)) addMark(row, faint);
    }
    for (GlyphQuad& glyph : geometry.Glyphs) {
        glyph.Bounds = scrolled(glyph.Bounds);
        AddGlyph(mesh, glyph);
    }
    for (const Rect& rule : geometry.Rules) {
        // Boxed for its smooth edges: a rule can be thinner than a pixel.
        mesh.AddQuad(scrolled(rule).Grown(rule.Height()), {.Box = RoundedBox{.Bounds = scrolled(rule)}});
    }
    if (editing.Caret) {
        const Rect caret = layout.CaretAt(*editing.Caret);
        addMark({caret.Min - Vector2(kCaretWidth / 2, 0), {kCaretWidth, caret.Height()}}, {});
    }
}

}  // namespace kestu::inline engine
