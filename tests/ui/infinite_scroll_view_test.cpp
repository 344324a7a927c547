/*
 * Checks scrolling lists that reuse a few cells for many entries, in four forms: vertical and
 * horizontal, each as a single line and as a grid. The fixture builds the form as a page, and its
 * helpers turn distances along the list into pixels, so each test is written once for both axes.
 * Cells hold consecutive numbers, and a test reads which number lies under a pixel after a drag, a
 * jump or a removal.
 */
#include <cstring>

#include "engine/data/type_registry.h"
#include "engine/pointer/hit_test.h"
#include "support/page_test.h"
#include "ui/lists/infinite_scroll_views.h"

namespace kestu::test {
namespace {

class NumberCell final : public ui::InfiniteCell {
public:
    static void Describe(Description<NumberCell>& type) { type.Name("NumberCell").Extends<InfiniteCell>(); }

    // Throws std::bad_any_cast unless the entry was added with an int, as Fill does.
    int Number() const { return std::any_cast<int>(CellData().data); }

private:
    // The cell takes its size from its entry, so the 40 x 40 given in Fill is what ends up on the
    // screen.
    void OnUpdate() override { GetRect().SetSize(CellData().cellSize); }
};

struct Form {
    // The start of a page entry, with its brace left open: the fixture's format text adds the
    // shared settings and closes it.
    const char* Component;
    Axis Along;
    int InALine;

    // Names the form in test output by the part before the colon, such as
    // VerticalInfiniteScrollView.
    friend void PrintTo(const Form& form, std::ostream* out) {
        *out << std::string_view(form.Component, std::strcspn(form.Component, ":"));
    }
};

/// A viewport of 200 x 200 with cells of 40 x 40, 10 apart.
class InfiniteList : public PageTest, public testing::WithParamInterface<Form> {
protected:
    InfiniteList() {
        // The cell type must be registered before the page is shown, as the cell template is built
        // from it. The pool of 2 is smaller than a view needs, so the list has to make more cells
        // itself.
        TypeRegistry::Current().Add<NumberCell>();
        const bool sideways = GetParam().Along == Horizontal;
        Show(fmt::format(
            R"([{{name: List, Shape: , ScrollView: {{content: Content, horizontal: {}, vertical: {}, ends: Clamped}},
                               {}cellTemplate: /rows/number, cellPoolSize: 2, spacing: 10, padding: [5, 15]}},
                               children: [{{name: Content, rect: {{anchor: {}, pivot: [0, 1]}}}}]}}])",
            sideways, !sideways, GetParam().Component, sideways ? "FillLeft" : "FillTop"));
        List = &Driven.Get<ui::InfiniteScrollView>("List");
    }

    void Fill(int count) {
        for (int number = 0; number < count; ++number) List->Add({.cellSize = {40, 40}, .data = number});
        List->Refresh();
        Driven.Step();
    }

    /// The number on the cell that is seen at a distance along the viewport, in a place of its line.
    std::optional<int> NumberAt(float along, int place = 0) const {
        // Aims at the middle of a cell: 40 wide and 50 from the next, so place 2 is at 20 + 100 =
        // 120.
        const float across = 20 + 50 * static_cast<float>(place);
        // Pixels count upwards from the bottom, while a list runs down from the top, hence the 200
        // minus.
        const Vector2 pixel =
            GetParam().Along == Vertical ? Vector2(across, 200 - along) : Vector2(along, 200 - across);
        const auto cell = ObjectUnder(pixel)->GetComponent<NumberCell>();
        return cell ? std::optional(cell->Number()) : std::nullopt;
    }

    // A positive distance moves on through the list, so the pointer goes up or to the left. The
    // path is centred in the viewport: 150 runs between 25 and 175.
    void DragOn(float distance) {
        const Vector2 step = GetParam().Along == Vertical ? Vector2(0, distance) : Vector2(-distance, 0);
        Driven.Drag(Vector2(100) - step / 2.f, Vector2(100) + step / 2.f);
    }

    auto CellsMade() const { return std::ssize(Driven.Find("Content").Children()); }

    Ref<ui::InfiniteScrollView> List;
    const int InALine = GetParam().InALine;
};

INSTANTIATE_TEST_SUITE_P(Forms, InfiniteList,
                         testing::Values(Form{"VerticalInfiniteScrollView: {", Vertical, 1},
                                         Form{"HorizontalInfiniteScrollView: {", Horizontal, 1},
                                         Form{"VerticalGridInfiniteScrollView: {columeCount: 3, ", Vertical, 3},
                                         Form{"HorizontalGridInfiniteScrollView: {rowCount: 3, ", Horizontal, 3}));

TEST_P(InfiniteList, RecyclesItsCellsToBothEndsAndBack) {
    Fill(20 * InALine);
    // Each line counts 50, the gap after the last one included, plus the paddings of 5 and 15:
    // 1020 in all.
    EXPECT_EQ(Driven.Find("Content").GetRect().Size()[GetParam().Along], 5 + 20 * 50 + 15);
    for (int line = 0; line <= 15; line += 3) {
        EXPECT_EQ(NumberAt(25), line * InALine);
        EXPECT_EQ(NumberAt(175, InALine - 1), (line + 4) * InALine - 1);
        DragOn(150);
    }
    // The sixth drag stops at the end, 1020 - 200 = 820. The last line's middle is then at 200 -
    // 15 - 10 - 20 = 155.
    EXPECT_EQ(NumberAt(155, InALine - 1), 20 * InALine - 1);
    for (int i = 0; i < 6; ++i) DragOn(-150);
    EXPECT_EQ(NumberAt(25), 0);
    EXPECT_EQ(CellsMade(), 5 * InALine);
}

TEST_P(InfiniteList, SnapsToALineAndReportsTheEnd) {
    Fill(1000);
    List->Snap(300 * InALine, 0);
    Driven.Step();
    // A snap puts the line's own edge at the start of the viewport, past the padding, so even a
    // distance of 1 hits the cell.
    EXPECT_EQ(NumberAt(1), 300 * InALine);

    List->SnapLast(0.1f);
    Driven.Wait(0.2f);
    EXPECT_EQ(NumberAt(155), 999);
    EXPECT_LE(CellsMade(), 5 * InALine) << "a jump needs no new cells";
    // The grid forms take these branches too, as they derive from the views with a single line.
    if (const auto vertical = List.As<ui::VerticalInfiniteScrollView>()) {
        EXPECT_TRUE(vertical->isAtBottom && !vertical->isAtTop);
    } else {
        EXPECT_TRUE(List.As<ui::HorizontalInfiniteScrollView>()->isAtRight);
    }
}

TEST_P(InfiniteList, RemovesClearsAndPassesOnASelection) {
    Fill(3);
    EXPECT_THROW(List->Remove(3), std::out_of_range);
    List->Remove(0);
    Driven.Step();
    EXPECT_EQ(NumberAt(25), 1);

    std::vector<int> selected;
    List->onCellSelected.Add(
        nullptr, [&](const Ref<ui::InfiniteCell>& cell) { selected.push_back(cell.As<NumberCell>()->Number()); });
    // This point lies 25 from the top and 25 from the left, so it hits the first cell along either
    // axis.
    Driven.Tap(Vector2(25, 175));
    EXPECT_THAT(selected, testing::ElementsAre(1)) << "once, although the cell has been used before";

    List->Clear();
    EXPECT_EQ(NumberAt(25), std::nullopt);
    // Only the paddings are left: 5 + 15.
    EXPECT_EQ(Driven.Find("Content").GetRect().Size()[GetParam().Along], 20);
}

}  // namespace

}  // namespace kestu::test
