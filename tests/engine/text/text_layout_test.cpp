/*
 * Checks how text is broken into lines, aligned, cut off, styled and navigated, and how glyph
 * shapes become distance fields packed on an atlas page. The fixture keeps one layout at a time,
 * built from the chosen font, and drawing turns it into glyph quads. Most tests measure the ink of
 * those quads or compare their places in the atlas, which tells glyphs apart without knowing what
 * they look like.
 */
#include "engine/text/text_layout.h"

#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "engine/text/typography.h"

namespace kestu::test {
namespace {

constexpr const char* kSentence = "The quick brown fox jumps over the lazy dog";
constexpr Rect kBox{{0, 0}, {200, 100}};

// Starts with the corners the wrong way round so that the first glyph sets both. Without a glyph
// they stay that way, so the result means something only for text that draws ink.
Rect InkOf(const TextGeometry& geometry) {
    Vector2 min(1e9f), max(-1e9f);
    for (const GlyphQuad& glyph : geometry.Glyphs) {
        min = glm::min(min, glyph.Ink.Min);
        max = glm::max(max, glyph.Ink.Max());
    }
    return Rect::FromCorners(min, max);
}

// A file that can't be opened gives an empty string here, not an error.
std::string InstalledFont(const std::string& name) {
    std::stringstream bytes;
    bytes << std::ifstream("/usr/share/fonts/truetype/noto/" + name).rdbuf();
    return bytes.str();
}

class TextSetting : public testing::Test {
protected:
    // The reference points to the fixture's single layout, which the next call of Set or Draw
    // replaces.
    TextLayout& Set(std::string_view text, const TextStyle& style = {}, const Rect& box = kBox) {
        _layout.emplace(text, Chosen, style).SetBox(box);
        return *_layout;
    }
    TextGeometry Draw(std::string_view text, const TextStyle& style = {}, const Rect& box = kBox) {
        return Set(text, style, box).Draw(Fonts.Atlas());
    }

    // Must come before the font and the layout: the font is taken from it at initialisation, and
    // both are destroyed before it.
    Typography Fonts;
    std::shared_ptr<Font> Chosen = Fonts.DefaultFont();

private:
    std::optional<TextLayout> _layout;
};

TEST_F(TextSetting, WrapsAlikeAtEveryScaleAndNotAtItsNaturalWidth) {
    for (const float scale : {0.01f, 1.f, 2.625f, 400.f}) {
        TextLayout& layout = Set(kSentence, {.Size = 16 * scale}, {{}, kBox.Size * scale});
        EXPECT_EQ(layout.LineCount(), 2);
        // "The quick brown fox " takes 20 bytes, so the line around byte 40 begins at 20 at
        // whatever scale.
        EXPECT_EQ(layout.LineAround(40).From, 20u);
        // A box exactly as wide as the text must not wrap it through rounding, and a height of
        // zero does not matter.
        layout.SetBox({{}, {layout.NaturalWidth(), 0}});
        EXPECT_EQ(layout.LineCount(), 1);
    }
    EXPECT_EQ(Set(kSentence, {.Wrap = false}).LineCount(), 1);
}

TEST_F(TextSetting, AlignsInItsBox) {
    using enum TextAlignment;
    // An H stands on the baseline and reaches up to the capitals' height, so its ink shows where
    // both lie. Shares count from the lower left, so {0, 1} is the upper left corner. The empty
    // and the unknown alignment fall back to TopLeft.
    const std::tuple<TextAlignment, Vector2, Vector2> cases[] = {
        // The alignment, a share of the ink, and where that should be.
        {TopLeft, {0, 1}, {1, 94}},
        {TextAlignment{}, {0, 1}, {1, 94}},
        {TextAlignment{999}, {0, 1}, {1, 94}},
        {BottomRight, {1, 0}, {199, 5}},
        {Center, {0.5, 0.5}, {100, 50}},
        {BaselineLeft, {0, 0}, {1, 50}},
        {CaplineFlush, {1, 0.5}, {199, 50}},
        {MidlineGeoAligned, {0.5, 0.5}, {100, 50}},
    };
    for (const auto& [alignment, share, expected] : cases) {
        EXPECT_LT(glm::distance(InkOf(Draw("H H", {.Alignment = alignment})).At(share), expected), 1.5f)
            << EnumName(alignment);
    }
    EXPECT_EQ(WithHorizontalPart(BottomFlush, HorizontalTextAlignment::Center), Bottom);
    // An empty alignment counts as a top one here too, so setting its right part gives TopRight.
    EXPECT_EQ(WithHorizontalPart(TextAlignment{}, HorizontalTextAlignment::Right), TopRight);
}

TEST_F(TextSetting, EveryOverflowModeButOneKeepsToTheBox) {
    const Rect box{{0, 0}, {100, 30}};
    // Goes through the enumeration itself, so a newly added mode is tested as well.
    for (const Enumerator& mode : Enumerators<TextOverflow>()) {
        for (const bool wrap : {true, false}) {
            const auto glyphs = Draw(kSentence, {.Overflow = TextOverflow{mode.Value}, .Wrap = wrap}, box).Glyphs;
            EXPECT_GE(glyphs.size(), 8u);
            // Judges a glyph by its centre, with one unit to spare around the box.
            const bool inside = std::ranges::all_of(
                glyphs, [&](const GlyphQuad& glyph) { return box.Grown(1).Contains(glyph.Bounds.Center()); });
            EXPECT_EQ(inside, mode.Name != "Overflow") << mode.Name << wrap;
        }
    }
    // The same glyph has the same place in the atlas, so this place identifies the dots in the
    // next check.
    const Rect dots = Draw("…").Glyphs.at(0).Uv;
    // The box has room for one line, so the second gives way to the dots; a text that fits gets
    // none.
    EXPECT_EQ(Draw("a\nb", {.Overflow = TextOverflow::Ellipsis}, box).Glyphs.back().Uv, dots);
    EXPECT_EQ(Draw("a", {.Overflow = TextOverflow::Ellipsis}, box).Glyphs.size(), 1u);
}

TEST_F(TextSetting, EveryStyleShows) {
    const Rect plain = InkOf(Draw("Text"));
    for (const Enumerator& style : Enumerators<FontStyles>().subspan(1)) {
        const TextGeometry drawn = Draw("Text", {.Styles = FontStyles{style.Value}});
        // A style may show in the ink, as a rule or as a highlight, and one of these is enough.
        EXPECT_TRUE(InkOf(drawn) != plain || !drawn.Rules.empty() || !drawn.Highlights.empty()) << style.Name;
    }
}

TEST_F(TextSetting, CaretsFollowGraphemesAndDirection) {
    // The accent takes two bytes after the e, so x is at 3, the space at 4, y at 5 and the end at
    // 7. A caret never stands at 1 or 2.
    const TextLayout& accented = Set("e\u0301x yz");
    EXPECT_EQ(accented.Step(0, 1, TextLayout::Unit::Grapheme), 3u);
    EXPECT_EQ(accented.Step(7, -1, TextLayout::Unit::Word), 5u);
    for (const std::size_t place : {0, 3, 4, 7})
        EXPECT_EQ(accented.PlaceNearest(accented.CaretAt(place).Center()), place);

    // Four letters of two bytes each, read from right to left: the caret at 0 is on the right, and
    // a step to the left goes forward from 2 to 4.
    const TextLayout& hebrew = Set("שלום");
    EXPECT_GT(hebrew.CaretAt(0).Min.x, hebrew.CaretAt(8).Min.x);
    EXPECT_EQ(hebrew.StepSideways(2, -1), 4u);
    EXPECT_NEAR(hebrew.SelectionRects(0, 2).at(0).Max().x, hebrew.NaturalWidth(), 0.1f);
}

TEST_F(TextSetting, SurvivesAbsurdInput) {
    for (const float size : {0.f, -1.f, NAN, INFINITY, 1e9f, 16.f}) {
        for (const float side : {0.f, -5.f, NAN, 1e30f}) {
            const TextStyle style{.Size = size, .Overflow = TextOverflow::Ellipsis};
            // The length is given because the text contains a zero byte, besides two bytes that
            // are not valid UTF-8.
            const TextLayout& layout = Set(std::string("a\xFF\0b \xE2", 6), style, {{}, {side, side}});
            // Written as a negation so that NAN, which compares false with everything, counts
            // among the sizes that draw nothing.
            EXPECT_EQ(layout.Draw(Fonts.Atlas()).Glyphs.empty(), !(size > 0));
            EXPECT_LE(layout.PlaceNearest({side, side}), 12u);
        }
    }
    // Longer text is cut at the limit, and each x is one byte and one glyph.
    EXPECT_EQ(Draw(std::string(1'000'000, 'x'), {}, {}).Glyphs.size(), TextLayout::kMaxBytes);
}

TEST_F(TextSetting, AFontFromAFileStandsAlone) {
    // Measured before the font is changed, as it is the yardstick for both fonts below.
    const Rect regular = InkOf(Draw(kSentence, {.Wrap = false}));
    // Of the default font's own family.
    Chosen = std::make_shared<Font>(InstalledFont("NotoSans-Bold.ttf"));
    EXPECT_GT(Set(kSentence).NaturalWidth(), regular.Width() + 10);
    EXPECT_NE(Draw("ש").Glyphs.at(0).Uv, Draw("ל").Glyphs.at(0).Uv) << "from another font, not two empty boxes";
    // The slant makes a narrow letter wider, which shows that the italic style works in a font
    // loaded from a single file.
    EXPECT_GT(InkOf(Draw("l", {.Styles = FontStyles::Italic})).Width(), InkOf(Draw("l")).Width() + 1);
    Chosen = std::make_shared<Font>();
    EXPECT_EQ(InkOf(Draw(kSentence, {.Wrap = false})), regular);

    for (const std::string& bad :
         {std::string(), std::string("text"), InstalledFont("NotoSans-Bold.ttf").substr(0, 300)}) {
        EXPECT_THROW(Font{bad}, FontError);
    }
}

TEST(DistanceField, HasNoSeamWhereContoursOverlap) {
    std::vector<Edge> outline;
    // The squares overlap between x = 20 and x = 30, so the second one's left edge lies inside the
    // first.
    for (const Rect& square : {Rect{{0, 0}, {30, 20}}, Rect{{20, 0}, {30, 20}}}) {
        const auto corners = square.Corners();
        for (int i = 0; i < 4; ++i) outline.push_back({corners[i], corners[(i + 1) % 4]});
    }
    const auto field = DistanceField::Of(outline);
    const auto at = [&](int x, int y) {
        // The field need not begin at zero, so outline coordinates are shifted by its origin,
        // which also makes -1 a valid place.
        return field.Texels[(y - field.Origin.y) * field.Size.x + x - field.Origin.x];
    };
    // Ten units deep in the union the value is at its maximum. If the inner edge counted, it would
    // read like the outer edge at x = 0, where the values on either side are 136 and 120.
    EXPECT_EQ(at(20, 10), 255);
    EXPECT_EQ(at(0, 10), 136);
    EXPECT_EQ(at(-1, 10), 120);
}

TEST(AtlasPage, RefusesWhatItHasNoRoomFor) {
    const DistanceField field{.Size = {500, 500}, .Texels = std::vector<std::uint8_t>(500 * 500)};
    AtlasPage page;
    std::vector<Rect> placed;
    // Ends when the page returns no place, which must happen without overlapping an earlier one.
    while (const auto uv = page.Add(field)) {
        for (const Rect& earlier : placed) ASSERT_FALSE(earlier.Overlaps(*uv));
        placed.push_back(*uv);
    }
    EXPECT_EQ(placed.size(), 4u);
}

}  // namespace
}  // namespace kestu::test
