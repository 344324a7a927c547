/*
 * Scrolls a tall column, and a strip and a slider nested in it, by drag, fling, wheel and code,
 * and checks where the content ends up. The fixture builds the page and counts clicks on the
 * column, because a gesture that scrolls must not click as well. Screen y grows upwards: the view
 * is 200 high, the strip starts out at y from 160 to 200 and the slider at 120 to 160. Gestures
 * choose their target by where they begin.
 */
#include "engine/controls/scroll_view.h"

#include "engine/controls/button.h"
#include "engine/controls/slider.h"
#include "support/page_test.h"

namespace kestu::test {
namespace {

/// A column of 1000 with a button all over it, and at the top a strip that scrolls sideways and a slider.
class Scrolling : public PageTest {
protected:
    Scrolling() {
        Show(R"([{name: List, ScrollView: {content: Column}, Mask: , children: [
            {name: Column, rect: {anchor: FillTop, size: [0, 1000]}, Button: , Shape: , children: [
                {name: Strip, rect: {anchor: FillTop, size: [0, 40]},
                 ScrollView: {content: Row, horizontal: true, vertical: false},
                 children: [{name: Row, rect: {anchor: FillLeft, size: [600, 0]}, Shape: }]},
                {rect: {anchor: FillTop, size: [0, 40], position: [0, -40]}, Slider: , Shape: }]}]}])");
        Driven.Get<Button>("Column").OnClick.Add(nullptr, [this] { ++Clicks; });
    }

    ScrollView& List() const { return Driven.Get<ScrollView>("List"); }
    // Grows as the content moves up, from 0 at the start to 1000 - 200 = 800 at the end.
    float Scrolled() const { return List().Content().AnchoredPosition().y; }
    // Negated because the row moves left as the strip scrolls on.
    float StripScrolled() const { return -Driven.Find("Row").GetRect().AnchoredPosition().x; }

    // Moving 100 in 0.1 seconds gives a speed of 1000, and letting go while still moving is what
    // starts the coasting.
    void Fling() {
        Driven.Press({100, 10});
        Driven.MoveTo({100, 110}, 0.1f);
        Driven.Release();
    }

    int Clicks = 0;
};

TEST_F(Scrolling, TheContentFollowsADragAlongItsAxisAndNothingIsClicked) {
    Driven.Drag({100, 20}, {130, 180});
    Driven.Wait(0.5f);
    // The lower edge rises by 160 from -800, and the 30 sideways are ignored. That is 0.2 of the
    // range of 800, and since the position is 1 at the top, it reads 0.8.
    EXPECT_THAT(BoundsOf("Column"), Covers(0, -640, 200, 1000));
    EXPECT_NEAR(List().NormalizedPosition().y, 0.8f, 1e-4f);
    EXPECT_EQ(Clicks, 0);
    Driven.Tap({100, 100});
    EXPECT_EQ(Clicks, 1);
}

TEST_F(Scrolling, AFlingCoastsToRestOrUntilATapWhichClicksNothing) {
    Fling();
    EXPECT_NEAR(List().Velocity().y, 1000, 100);
    Driven.WaitUntil([&] { return List().Velocity() == Vector2(); }, 3);
    EXPECT_NEAR(Scrolled(), 480, 50);

    Fling();
    const float caught = Scrolled();
    // This tap only stops the coasting, so the column stays where it was caught and gets no click.
    Driven.Tap({100, 100});
    Driven.Wait(0.2f);
    EXPECT_EQ(Scrolled(), caught);
    EXPECT_EQ(Clicks, 0);
}

TEST_F(Scrolling, TheEndsStretchHoldOrLetGo) {
    const auto pulledAndSettled = [&](ScrollEnds ends) {
        List().Ends = ends;
        Driven.Press({100, 110});
        Driven.MoveTo({100, 10});
        Driven.Wait(0.3f);
        const float pulled = Scrolled();
        Driven.Release();
        Driven.Wait(1);
        return std::pair(std::round(pulled), std::round(Scrolled()));
    };
    // Elastic shows a pull of 100 beyond the start as 33 and springs back on release. Unrestricted
    // comes last because it leaves the column at -100, and each run expects to begin at 0.
    EXPECT_EQ(pulledAndSettled(ScrollEnds::Elastic), std::pair(-33.f, 0.f));
    EXPECT_EQ(pulledAndSettled(ScrollEnds::Clamped), std::pair(0.f, 0.f));
    EXPECT_EQ(pulledAndSettled(ScrollEnds::Unrestricted), std::pair(-100.f, -100.f));

    for (const ScrollEnds ends : {ScrollEnds::Elastic, ScrollEnds::Clamped}) {
        List().Ends = ends;
        // 0.2 is 640 down. The drag adds 100, and coasting goes on from 740 to the end at 800.
        List().SetNormalizedPosition({0, 0.2f});
        Fling();
        float furthest = 0;
        Driven.WaitUntil([&] {
            furthest = std::max(furthest, Scrolled());
            return List().Velocity() == Vector2();
        });
        EXPECT_EQ(furthest > 801, ends == ScrollEnds::Elastic);
        EXPECT_NEAR(Scrolled(), 800, 0.1f);
    }
}

TEST_F(Scrolling, NestedControlsTakeOnlyTheirOwnAxis) {
    Driven.Drag({150, 180}, {50, 190});
    EXPECT_NEAR(StripScrolled(), 100, 0.01f);
    EXPECT_EQ(Scrolled(), 0);

    // Mostly upward, so the list takes 15 and the slider stays at 0. The next drag adds 10; by
    // then the strip's lower edge is at 175, so y = 180 still hits it.
    Driven.Drag({100, 130}, {103, 145});
    EXPECT_EQ(Driven.Get<Slider>("Slider").Value(), 0);
    Driven.Drag({100, 180}, {98, 190});
    EXPECT_NEAR(Scrolled(), 25, 0.01f);
    EXPECT_NEAR(StripScrolled(), 100, 0.01f);
}

TEST_F(Scrolling, TheWheelStopsAtTheEndsAndTurnsSidewaysWhenNothingElseTakesIt) {
    // One notch is 64 units. Five notches back would be 320, but the list stops at 0.
    Driven.TurnWheel({100, 180}, {0, -1});
    EXPECT_EQ(Scrolled(), 64);
    Driven.TurnWheel({100, 180}, {0, 5});
    EXPECT_EQ(Scrolled(), 0);
    Driven.TurnWheel({100, 180}, {1, 0});
    EXPECT_EQ(StripScrolled(), 64);

    // With the list disabled nothing takes a vertical turn, so the strip uses it along its own
    // axis.
    List().SetEnabled(false);
    Driven.TurnWheel({100, 180}, {0, -1});
    EXPECT_EQ(StripScrolled(), 128);
}

TEST_F(Scrolling, MovesAndResizesAreReportedOnceAndShortContentGoesBackToTheStart) {
    std::vector<float> reports;
    List().OnValueChanged.Add(nullptr, [&](Vector2 position) { reports.push_back(position.y); });
    List().SetNormalizedPosition({0, 0});
    Driven.Step(3);
    // The column stays 800 down while the range grows to 1800 - 200 = 1600, so the position
    // becomes 1 - 800 / 1600 = 0.5.
    List().Content().SetSize(Vertical, 1800);
    Driven.Step(3);
    EXPECT_THAT(reports, testing::ElementsAre(0, 0.5f));

    List().Content().SetSize(Vertical, 50);
    Driven.Wait(1);
    EXPECT_THAT(BoundsOf("Column"), Covers(0, 150, 200, 50));
    reports.clear();
    Driven.Step(3);
    EXPECT_THAT(reports, testing::IsEmpty());
}

TEST_F(Scrolling, ADragCarriesOnFromWhereCodePutsTheContentAndIgnoresASecondFinger) {
    Driven.Press({100, 10});
    Driven.MoveTo({100, 60});
    // The drag carries on from here: the first finger goes from 60 to 80, hence 320, and the
    // second finger's movement adds nothing.
    List().Content().SetAnchoredPosition({0, 300});
    Driven.Press({50, 100}, 1);
    Driven.MoveTo({50, 20}, 0.1f, 1);
    Driven.Release(1);
    Driven.MoveTo({100, 80});
    EXPECT_NEAR(Scrolled(), 320, 0.01f);

    Input::Current().CancelPointers();
    Driven.Wait(0.2f);
    EXPECT_NEAR(Scrolled(), 320, 0.01f) << "a cancelled drag is not a fling";
}

}  // namespace
}  // namespace kestu::test
