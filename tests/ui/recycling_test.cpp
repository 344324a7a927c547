/*
 * Checks two kinds of scrolling list that recycle their items: one fed by a data source, and a
 * grid laid out in pages. Both fixtures build a 200 x 200 view from text, scroll it with drags or
 * the wheel, and compare the positions of the items with what their indices demand. Flow maps
 * distances along and across the list to vectors, so the same tests serve both axes. Since items
 * are reused, the tests also count them, to show that their number does not grow with the data.
 */
#include "engine/canvas/label.h"
#include "engine/data/description.h"
#include "engine/data/type_registry.h"
#include "support/page_test.h"
#include "ui/recycling/data_sample_behaviour.h"
#include "ui/recycling/recyclable_scroll_rect.h"

namespace kestu::test {
namespace {

using namespace ui;

class NumberItem final : public RecyclableScrollRectItem<int> {
public:
    static void Describe(Description<NumberItem>& type) { type.Name("NumberItem"); }
};

// Sits on the same object as the list, which names it as its source with self. Changing Count
// alone does nothing visible until the list is told to reload.
class Numbers final : public Component, public IRecyclableScrollRectDataSource {
public:
    static void Describe(Description<Numbers>& type) {
        type.Name("Numbers");
        type.Field("count", &Numbers::Count);
    }

    int ItemCount() const override { return Count; }
    void SetItem(int index, IRecyclableItem& item, const std::any& /*props*/) override {
        // The index serves as the data too, so an item can be checked against its place. The cast
        // throws std::bad_cast for an item of another type.
        dynamic_cast<NumberItem&>(item).SetProperties(index, index);
    }

    int Count = 0;
};

struct Form {
    Axis Along;
    // Items side by side in each line; more than 1 makes the list a grid.
    int Segments;
};

class RecyclableList : public PageTest, public testing::WithParamInterface<Form> {
protected:
    RecyclableScrollRect& Make(int count) {
        // Both types must be known before the page that names them is built.
        TypeRegistry::Current().Add<NumberItem, Numbers>();
        const auto [along, segments] = GetParam();
        Show(fmt::format(R"([{{name: View, Shape: , Mask: , Numbers: {{count: {}}}, children: [name: Content],
            RecyclableScrollRect: {{content: Content, dataSource: self, recyclableItemTemplate: /recycling/number,
                                    direction: {}, isGrid: {}, segments: {}, ends: Clamped}}}}])",
                         count, along == Vertical ? "Vertical" : "Horizontal", segments > 1, segments));
        Driven.Step(2);
        return Driven.Get<RecyclableScrollRect>("View");
    }

    static std::vector<Ref<NumberItem>> Items() { return World::Current().FindAll<NumberItem>(); }

    /// How far the whole list has been scrolled. Every item must agree, and none that is in view may be missing.
    float Scrolled(int count) const {
        const auto [along, segments] = GetParam();
        const Flow flow{along};
        const Vector2 size = Items().at(0)->GetRect().Size();
        std::set<int> indices;
        std::vector<float> opinions;
        for (const auto& item : Items()) {
            const int line = item->Index() / segments, place = item->Index() % segments;
            // Corner 1 is the top left one. Subtracting the view's top left and flipping y gives
            // distances to the right and down.
            const Vector2 corner = (Vector2(item->GetRect().WorldCorners()[1]) - Vector2(0, 200)) * Vector2(1, -1);
            EXPECT_NEAR(corner[flow.Across()], place * size[flow.Across()], 0.1f);
            opinions.push_back(line * size[along] - corner[along]);
            indices.insert(item->Index());
        }
        EXPECT_THAT(opinions, testing::Each(testing::FloatNear(opinions[0], 0.1f)));
        const int first = static_cast<int>((opinions[0] + 1) / size[along]) * segments;
        const int end = static_cast<int>(std::ceil((opinions[0] + 199) / size[along])) * segments;
        // The last line may be part empty, so the count limits the range.
        for (int index = first; index < std::min(end, count); ++index) EXPECT_TRUE(indices.contains(index)) << index;
        return opinions[0];
    }
};

INSTANTIATE_TEST_SUITE_P(Forms, RecyclableList,
                         testing::Values(Form{Vertical, 1}, Form{Vertical, 3}, Form{Horizontal, 1},
                                         Form{Horizontal, 4}));

TEST_P(RecyclableList, IsDraggedToItsEndAndBackWithTheSameItems) {
    const auto [along, segments] = GetParam();
    // The extra item starts a line of its own, so the end of the list is tested with a line that
    // is not full in the grid forms.
    const int count = along == Vertical ? 25 * segments + 1 : 13 * segments + 1;
    Make(count);
    const auto pool = Items();
    ASSERT_LT(pool.size(), count);
    const int lines = (count + segments - 1) / segments;
    const float end = lines * pool[0]->GetRect().Size()[along] - 200;

    float expected = 0;
    for (const float step : {160.f, -160.f}) {
        // The offset starts at an end of its range, so it has to be moved before the condition is
        // looked at. Each direction then runs until the clamp stops it.
        do {
            const Vector2 half = Flow{along}.Place(step / 2);
            Driven.Drag(100.f + half, 100.f - half);
            expected = std::clamp(expected + step, 0.f, end);
            ASSERT_NEAR(Scrolled(count), expected, 0.5f);
        } while (expected > 0 && expected < end);
    }
    // The same objects in the same order: scrolling has neither made nor destroyed an item.
    EXPECT_EQ(Items(), pool);
}

TEST_P(RecyclableList, ReloadingStartsAgainWithNoMoreItemsThanData) {
    RecyclableScrollRect& list = Make(200);
    // Scrolls well away from the start first; otherwise a reload that kept the old offset would go
    // unnoticed.
    for (int notch = 0; notch < 20; ++notch) Driven.TurnWheel({100, 100}, {0, -1});
    EXPECT_GT(Scrolled(200), 800);

    for (const int count : {3, 0}) {
        Driven.Get<Numbers>("View").Count = count;
        list.ReloadData();
        Driven.Step(3);
        ASSERT_EQ(Items().size(), count);
        // Scrolled needs at least one item to measure, so it is skipped for the empty list.
        if (count > 0) EXPECT_NEAR(Scrolled(count), 0, 0.1f);
    }
}

/// Pages of 2 x 2 cells, 70 along the axis and 100 across it.
class RecycleGrid : public PageTest, public testing::WithParamInterface<Axis> {
protected:
    RecycleGridLayoutGroup& Make(const std::string& snapTo, int count = 41) {
        Show(fmt::format(R"([{{name: View, Shape: , Mask: , DataSampleBehaviour: {{grid: Grid, listItemCount: {}}},
            ScrollView: {{content: Grid, vertical: {}, horizontal: {}}},
            children: [{{name: Grid, RecycleGridLayoutGroup: {{listItemTemplate: /recycling/cell, rows: 2, columns: 2,
                                                              snapTo: {}}}}}]}}])",
                         count, GetParam() == Vertical, GetParam() == Horizontal, snapTo));
        Driven.Step(3);
        return Driven.Get<RecycleGridLayoutGroup>("Grid");
    }

    void Swipe(float distance) {
        const Vector2 half = Flow{GetParam()}.Place(distance / 2);
        Driven.Drag(100.f + half, 100.f - half);
        // A second lets inertia and snapping come to rest before anything is measured.
        Driven.Wait(1);
    }

    float Scrolled() const { return Flow{GetParam()}.Scrolled(Driven.Find("Grid").GetRect().AnchoredPosition()); }

    void ExpectTheRightCellsInView(int count = 41) const {
        for (int index = 0; index < count; ++index) {
            const int line = index / 2, place = index % 2;
            const float middle = line * 70 + 35 - Scrolled();
            if (middle < 1 || middle > 199) continue;
            const std::string name = std::to_string(index);
            // A cell in use bears its index as its name, so a recycled cell that was not renamed
            // is reported as missing.
            const auto cell = Driven.Find("Grid").FindChild(name);
            ASSERT_TRUE(cell) << index;
            EXPECT_EQ(cell->FindChild("text")->GetComponent<Label>()->Text(), name);
            const Vector2 centre = cell->GetRect().ToWorld({cell->GetRect().LocalRect().Center(), 0});
            EXPECT_LT(glm::distance(centre, Vector2(0, 200) + Flow{GetParam()}.Place(middle, place * 100 + 50)), 0.1f);
        }
    }

    // Counts inactive cells as well, so those kept for reuse cannot hide from the limit.
    static auto CellCount() { return World::Current().FindAll<RecycleGridItem>(Among::All).size(); }
};

INSTANTIATE_TEST_SUITE_P(Axes, RecycleGrid, testing::Values(Vertical, Horizontal));

TEST_P(RecycleGrid, ScrollsToItsEndAndBackWithFewCells) {
    Make("None");
    for (const float step : {160.f, -160.f}) {
        for (int swipe = 0; swipe < 9; ++swipe) {
            Swipe(step);
            ExpectTheRightCellsInView();
            // Seven lines of two, out of 41 items.
            EXPECT_LE(CellCount(), 14);
        }
        // 41 items fill 21 lines, so the end is at 1470 - 200 = 1270, which nine swipes of 160 are
        // enough to reach.
        EXPECT_NEAR(Scrolled(), step > 0 ? 21 * 70 - 200 : 0, 0.1f);
    }
}

TEST_P(RecycleGrid, SnapsByPagesAndIgnoresARequestWhileItMoves) {
    RecycleGridLayoutGroup& grid = Make("Page");
    Swipe(30);
    // A page is 140 long and is centred in the 200 of the view, with 30 to spare on either side. A
    // short swipe is enough to move on to page 1, which starts at 140.
    EXPECT_EQ(Scrolled(), 140 - 30);
    Driven.TurnWheel({100, 100}, {0, -1});
    // Asked for while the wheel's move to page 2 is still running, so it is dropped: the grid ends
    // on index 8, the first of that page's four cells.
    grid.ScrollToPosition(40);
    Driven.Wait(1);
    EXPECT_EQ(grid.GetCurrentIndex(), 8);
    Swipe(-30);
    EXPECT_EQ(grid.GetPage(grid.GetCurrentIndex()), 1);
    ExpectTheRightCellsInView();
    // With 41 items, 40 is the last valid index.
    EXPECT_THROW(grid.ScrollToPosition(41), std::out_of_range);
}

TEST_P(RecycleGrid, ATapBringsAHalfHiddenCellIntoView) {
    RecycleGridLayoutGroup& grid = Make("Item");
    EXPECT_FALSE(grid.IsItemFullyVisible(4, 0.1f));
    Driven.Tap("4");
    Driven.Wait(1);
    EXPECT_TRUE(grid.IsItemFullyVisible(4, 0.1f));
    EXPECT_TRUE(Driven.Logged.Contains("index:4"));
}

TEST_P(RecycleGrid, HiddenCellsAreCleanedUpOnlyOnceTheyHaveLoaded) {
    RecycleGridLayoutGroup& grid = Make("None");
    std::vector<Callback<>> loading;
    // Keeps each cell's completion callback instead of calling it, as if the contents were still
    // loading.
    grid.onVisibleListItem = {nullptr, [&](const auto& /*cell*/, const Callback<>& done) { loading.push_back(done); }};
    grid.UpdateListAll();
    grid.SetListItemCount(0);
    EXPECT_TRUE(Driven.VisibleText().empty());
    Driven.Wait(10);
    // The cells are hidden, but however long it takes, none is destroyed while its loading is
    // unfinished.
    EXPECT_EQ(CellCount(), loading.size());

    for (const Callback<>& done : loading) done();
    Driven.Wait(10);
    // Once loading is reported as done, the spare cells go, and two remain.
    EXPECT_EQ(CellCount(), 2);
}

TEST_F(PageTest, ARecycleGridSaysWhatIsWrongWithItsPlace) {
    // The first grid has no scroll view around it. The second has one that scrolls both ways, as
    // horizontal is switched on and vertical is not switched off. Each mistake is logged as an
    // error and does not throw.
    Show("[RecycleGridLayoutGroup: , {ScrollView: {horizontal: true}, children: [RecycleGridLayoutGroup: ]}]");
    Driven.Step(3);
    EXPECT_THAT(Driven.Logged.TakeErrors(),
                testing::ElementsAre(testing::HasSubstr("is required"), testing::HasSubstr("one axis only")));
}

}  // namespace

}  // namespace kestu::test
