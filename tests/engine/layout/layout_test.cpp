/*
 * Builds small pages from text, lets the layout run and compares the rectangles that result.
 * Bounds are given as left, bottom, width and height on a page of 200 x 200, with y pointing up.
 * Most changes take effect in a Step, while RebuildLayout applies them at once. Paragraph and
 * ResizeListener stand in for content whose height depends on its width and for code that reacts
 * in the middle of a layout.
 */
#include "engine/canvas/graphic.h"
#include "engine/layout/aspect_ratio_fitter.h"
#include "engine/layout/grid_layout.h"
#include "engine/layout/layout_element.h"
#include "support/page_test.h"

namespace kestu::test {
namespace {

/// Wraps as text does: lines 10 high, `Length` long in all.
class Paragraph : public Graphic {
public:
    explicit Paragraph(float length) : Length(length) {}

    float NaturalSize(Axis axis) const override {
        ++TimesMeasured;
        // The height is taken from the current width, so the width must be settled first: 250 long
        // at 100 wide makes 2.5, thus 3 lines and 30.
        return axis == Horizontal ? Length : 10 * std::ceil(Length / GetRect().Size().x);
    }

    float Length;
    // Mutable because NaturalSize is const.
    mutable int TimesMeasured = 0;

private:
    void BuildMesh(Mesh&, const Rect&) override {}
};

// Resized must be set before the first layout reaches the component, since calling an empty
// std::function throws.
class ResizeListener : public Component {
public:
    std::function<void()> Resized;

private:
    void OnRectResized() override { Resized(); }
};

using Layout = PageTest;

TEST_F(Layout, AColumnStacksItsChildrenFromTheTopAtFullWidth) {
    Show(R"([{VerticalLayout: {padding: [10, 20, 30, 40], spacing: 5}, children: [
        {name: A, rect: {pivot: [1, 0]}, LayoutElement: {height: 30}},
        {active: false, LayoutElement: {height: 30}},
        {name: Free, LayoutElement: {height: 30, ignore: true}},
        {transform: },
        {name: B, LayoutElement: {size: [50, 20]}},
        {name: Rest, LayoutElement: {flexibleHeight: 1}}]}])");
    // Padding runs left, top, right, bottom. A ends 20 below the top, at 180, and is 200 - 10 - 30
    // = 160 wide. The inactive, the ignored and the bare child take neither room nor spacing, so
    // Rest gets 200 - 20 - 40 - 30 - 20 - 2 * 5 = 80.
    EXPECT_THAT(BoundsOf("A"), Covers(10, 150, 160, 30));
    EXPECT_THAT(BoundsOf("B"), Covers(10, 125, 50, 20));
    EXPECT_THAT(BoundsOf("Rest"), Covers(10, 40, 160, 80));
    EXPECT_THAT(BoundsOf("Free"), Covers(0, 0, 200, 200));
}

// Without flexible children the spare width goes where justify says: End starts at 200 - 20 - 10 -
// 30 = 140, Center at (200 - 50) / 2 = 75, and Stretch puts it between the two. Contents that are
// too wide start at 0 even when centred, not at -50.
TEST_F(Layout, ARowSharesOutItsWidth) {
    struct Case {
        const char *Row, *A, *B;
        float LeftOfA, WidthOfA, LeftOfB, WidthOfB;
    };
    // Flexible widths divide the whole row, so 1 and 3 get 50 and 150 whatever they prefer. A
    // preferred width is a lower bound while there is room: 160 leaves 40 for the other. When room
    // is short, the flexible child gives way first, then those that prefer more than an equal
    // share, but none below its minimum, as with 130 and 70.
    for (const Case& each : std::initializer_list<Case>{
             {"justify: End, spacing: 10", "width: 20", "width: 30", 140, 20, 170, 30},
             {"justify: Center", "width: 20", "minWidth: 30", 75, 20, 95, 30},
             {"justify: Stretch", "width: 20", "width: 30", 0, 20, 170, 30},
             {"", "flexibleWidth: 1, preferredWidth: 10", "flexibleWidth: 3, preferredWidth: 90", 0, 50, 50, 150},
             {"", "flexibleWidth: 1, preferredWidth: 160", "flexibleWidth: 1", 0, 160, 160, 40},
             {"", "flexibleWidth: 1, preferredWidth: 900", "preferredWidth: 150", 0, 50, 50, 150},
             {"", "preferredWidth: 24", "preferredWidth: 900", 0, 24, 24, 176},
             {"", "preferredWidth: 900, minWidth: 130", "preferredWidth: 900", 0, 130, 130, 70},
             {"justify: Center", "width: 150", "width: 150", 0, 150, 150, 150}}) {
        SCOPED_TRACE(fmt::format("{} | {} | {}", each.Row, each.A, each.B));
        SceneObject& page = Show(fmt::format(R"([{{HorizontalLayout: {{{}}}, children: [
            {{name: A, LayoutElement: {{height: 40, {}}}}},
            {{name: B, LayoutElement: {{flexibleHeight: 1, {}}}}}]}}])",
                                             each.Row, each.A, each.B));
        EXPECT_THAT(BoundsOf("A"), Covers(each.LeftOfA, 80, each.WidthOfA, 40));
        EXPECT_THAT(BoundsOf("B"), Covers(each.LeftOfB, 0, each.WidthOfB, 200));
        // The next case uses the same names, so this page has to be gone before they are looked up
        // again.
        page.Destroy();
        Driven.Step();
    }
}

TEST_F(Layout, HeightsFollowWidthsThroughNestedGroupsWithinOneFrame) {
    Show(R"([{name: Card, rect: {anchor: FillTop}, ContentSizeFitter: , VerticalLayout: {padding: 10}, children: [
        {HorizontalLayout: {align: Start}, ContentSizeFitter: {fit: Both}, children: [
            {LayoutElement: {size: [80, 5]}},
            {VerticalLayout: , children: [{name: Text}]}]},
        {name: Picture, AspectRatioFitter: {mode: WidthControlsHeight, aspectRatio: 3}}]}])");
    auto& text = Driven.Find("Text").AddComponent<Paragraph>(250);
    Driven.Step();
    // The card is 200 wide and has 180 inside its padding. The box of 80 leaves 100 for the text,
    // which needs 3 lines, and the picture is 180 / 3 = 60 high. With the padding the card comes
    // to 10 + 30 + 60 + 10 = 110.
    EXPECT_THAT(BoundsOf("Text"), Covers(90, 160, 100, 30));
    EXPECT_THAT(BoundsOf("Picture"), Covers(10, 100, 180, 60));
    EXPECT_THAT(BoundsOf("Card"), Covers(0, 90, 200, 110));
    // Nested groups and fitters must not measure the same text again and again, as the cost would
    // grow with the depth.
    EXPECT_EQ(text.TimesMeasured, 2);

    text.Length = 450;
    // Starting at the text, the rebuild has to reach the card above it without a step: 5 lines
    // make 50, and the card 130.
    RebuildLayout(text.GetRect());
    EXPECT_THAT(BoundsOf("Card"), Covers(0, 70, 200, 130));

    text.GetRect().ClearChanged();
    Driven.Step();
    EXPECT_FALSE(text.GetRect().HasChanged()) << "a settled layout touches nothing";
}

TEST_F(Layout, AGridWrapsToItsWidthOrItsColumns) {
    // Three cells and two gaps take 180.00002, a hair more than the 180 inside the padding, and
    // must still fit into one row. The fourth cell wraps, and two rows give 10 + 20 + 5 + 20 + 10
    // = 65.
    Show(R"([{name: Grid, rect: {anchor: FillTop}, ContentSizeFitter: ,
              GridLayout: {padding: 10, spacing: [10, 5], cellSize: [53.33334, 20]},
              children: [{}, {}, {name: Third}, {name: Fourth}]}])");
    EXPECT_THAT(BoundsOf("Third"), Covers(136.667, 170, 53.333, 20));
    EXPECT_THAT(BoundsOf("Fourth"), Covers(10, 145, 53.333, 20));
    EXPECT_THAT(BoundsOf("Grid"), Covers(0, 135, 200, 65));

    auto& grid = Driven.Get<GridLayout>("Grid");
    // Stretched, each of two columns is (180 - 10) / 2 = 85 wide, so the second starts at 10 + 85
    // + 10 = 105.
    grid.Columns = 2;
    grid.Justify = Align::Stretch;
    Driven.Step();
    EXPECT_THAT(BoundsOf("Fourth"), Covers(105, 145, 85, 20));

    // Zero columns means as many as fit. None fits at 500, yet one is kept, so the fourth cell
    // lies in the fourth row.
    grid.Columns = 0;
    grid.CellSize.x = 500;
    Driven.Step();
    EXPECT_THAT(BoundsOf("Fourth"), Covers(10, 95, 500, 20));
}

TEST_F(Layout, AnAspectRatioIsKeptAndTheChildrenFollowAtOnce) {
    Show(R"([{rect: {anchor: BottomLeft, size: [200, 100]}, children: [
        {name: Picture, AspectRatioFitter: {mode: None}, VerticalLayout: , children: [
            {name: Inner, LayoutElement: {flexibleHeight: 1}}]}]}])");
    // Measures the child after a single step, so that it has to follow its parent's new size
    // within the same frame.
    const auto fitted = [&](AspectMode mode, float ratio) {
        auto& fitter = Driven.Get<AspectRatioFitter>("Picture");
        fitter.Mode = mode;
        fitter.AspectRatio = ratio;
        Driven.Step();
        return BoundsOf("Inner");
    };
    EXPECT_THAT(fitted(AspectMode::FitInParent, 1), Covers(50, 0, 100, 100));
    EXPECT_THAT(fitted(AspectMode::FitInParent, 4), Covers(0, 25, 200, 50));
    // Works from the height of 50 that the line above left behind, so the order of these checks
    // matters. A ratio that is not a number likewise leaves the last size as it was.
    EXPECT_THAT(fitted(AspectMode::HeightControlsWidth, 2), Covers(50, 25, 100, 50));
    EXPECT_THAT(fitted(AspectMode::EnvelopeParent, 4), Covers(-100, 0, 400, 100));
    EXPECT_THAT(fitted(AspectMode::FitInParent, std::nanf("")), Covers(-100, 0, 400, 100));
}

TEST_F(Layout, WhoeverHearsOfANewSizeMayChangeTheGroupAndRebuildIt) {
    Show("[{name: Column, VerticalLayout: , children: [{name: First}, {name: Second}, {name: Last}]}]");
    SceneObject& column = Driven.Find("Column");
    // Runs while the column is being laid out, and removes, adds and reorders the children that
    // this pass is placing. The result, 200 - 30 - 20 * 1 = 150, holds only if it runs once: a
    // second run would add 20 more and put Last at 130.
    Driven.Find("First").AddComponent<ResizeListener>().Resized = [&] {
        Driven.Find("Second").Destroy();
        for (int i = 0; i < 20; ++i)
            SceneObject::Create("", &column).AddComponent<LayoutElement>().SetFixed(Vertical, 1);
        Driven.Find("Last").SetAsLastSibling();
        RebuildLayout(column.GetRect());
    };
    Driven.Find("First").AddComponent<LayoutElement>().SetFixed(Vertical, 30);
    Driven.Step(2);
    EXPECT_THAT(BoundsOf("Last"), Covers(0, 150, 200, 0));
}

}  // namespace
}  // namespace kestu::test
