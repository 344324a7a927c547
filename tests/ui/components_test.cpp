/*
 * Checks separate interface components by building small pages from text, driving them with taps,
 * calls and elapsed time, and reading the state that results. Most tests share the page fixture;
 * the keyboard test builds its own app, because it needs a certain screen size and density. Sizes
 * and positions are compared with values worked out from the page's numbers.
 */
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/icon.h"
#include "engine/canvas/label.h"
#include "engine/controls/input_field.h"
#include "engine/layout/grid_layout.h"
#include "engine/pointer/event_system.h"
#include "platform/desktop/desktop_java_bridge.h"
#include "support/page_test.h"
#include "support/pixels.h"
#include "ui/forms/canvas_group_fader.h"
#include "ui/metrics/safe_area.h"
#include "ui/selection/selectable_group.h"

namespace kestu::test {
namespace {

using UiComponents = PageTest;
using testing::ElementsAre;

TEST_F(UiComponents, AGroupDeselectsTheOldElementBeforeTheNewOneReports) {
    Show(R"([{name: Group, SelectableGroup: , children: [
                {name: A, SelectableElement: {group: Group, isSelected: true, graphic: Tick}, children: [name: Tick]},
                {name: B, SelectableElement: {group: Group}}]}])");
    auto& group = Driven.Get<ui::SelectableGroup>("Group");
    std::vector<std::string> heard;
    for (const char* name : {"A", "B"}) {
        // The name is captured by value, as the loop variable is gone by the time the callback
        // runs.
        Driven.Get<ui::SelectableElement>(name).OnSelectionStateChanged.Add(
            nullptr, [&, name](bool on) { heard.push_back(fmt::format("{} {}", name, on)); });
    }
    group.OnSelectionChanged.Add(nullptr, [&] { heard.emplace_back("group"); });

    group.SelectItem(&Driven.Get<ui::SelectableElement>("B"));
    // The group reports twice, once for each change, and each time ahead of the element concerned.
    // A listener to "B true" can therefore rely on A being off already.
    EXPECT_THAT(heard, ElementsAre("group", "A false", "group", "B true"));
    EXPECT_FALSE(Driven.Find("Tick").IsActive());

    // An inactive element leaves its group but stays selected itself. That is why B, on its
    // return, displaces A, which was selected in the meantime.
    Driven.Find("B").SetActive(false);
    EXPECT_FALSE(group.HasSelection());
    Driven.Get<ui::SelectableElement>("A").SetIsSelected(true);
    Driven.Find("B").SetActive(true);
    EXPECT_FALSE(Driven.Get<ui::SelectableElement>("A").IsSelected()) << "one that joins selected takes over";
    group.DeselectAll();
    // DeselectAll empties the group even though it does not allow an empty selection.
    EXPECT_FALSE(group.HasSelection() || group.AllowEmptySelection());
}

TEST_F(UiComponents, AnUnselectableButtonLeavesTheFocusWhereItIs) {
    Show(
        R"([{name: Star, rect: {anchor: Left, size: 50}, Shape: , Toggle: , ToggleIconSwap: {iconField: Icon, onSprite: star, offSprite: star_border}, children: [Icon: ]},
             {name: Clear, rect: {anchor: Right, size: 50}, Shape: , UnselectableButton: {onClick: {Star.SetIsOn: false}}}])");
    Driven.Tap("Star");
    EXPECT_EQ(Driven.Get<Icon>("Icon").GetIcon(), "star");
    Driven.Tap("Clear");
    EXPECT_EQ(Driven.Get<Icon>("Icon").GetIcon(), "star_border");
    // The tap on Clear ran its action, as the icon shows, yet the focus stayed on Star.
    EXPECT_EQ(EventSystem::Current().Selected(), &Driven.Find("Star"));
}

TEST_F(UiComponents, FadersAndPulsesRunByThemselves) {
    Show(R"([{name: Faded, CanvasGroup: , CanvasGroupFader: },
             {name: Pulse, rect: {size: 1}, Shape: , CanvasGroup: , RadialPulse: {image: self, canvasGroup: self}}])");
    // The fader starts out transparent, and nothing here calls FadeIn: the steps alone bring it to
    // full alpha.
    EXPECT_EQ(Driven.Get<CanvasGroup>("Faded").Alpha(), 0);
    Driven.Step(40);
    EXPECT_EQ(Driven.Get<CanvasGroup>("Faded").Alpha(), 1);
    EXPECT_NEAR(Driven.Get<CanvasGroup>("Pulse").Alpha(), 0.5, 0.001);
    EXPECT_THAT(Driven.Find("Pulse").GetRect().Size(), IsNear(Vector2(96)));

    Driven.Get<ui::CanvasGroupFader>("Faded").FadeOut();
    Driven.Wait(0.3f);
    EXPECT_EQ(Driven.Get<CanvasGroup>("Faded").Alpha(), 0);
}

TEST_F(UiComponents, AResponsiveGridFillsItsWidth) {
    Show(
        "[{name: Grid, rect: {size: 1000}, GridLayout: {padding: 16, spacing: 8}, ResponsiveGridColumns: {columns: 3, "
        "cellAspectRatio: 0.5}}]");
    // Width less two paddings and two gaps, shared by three columns: (1000 - 32 - 16) / 3 =
    // 317.33. The height is that times 0.5.
    EXPECT_THAT(Driven.Get<GridLayout>("Grid").CellSize, IsNear(Vector2(317.33f, 158.67f)));
    // Now (348 - 32 - 16) / 3 = 100. The columns follow the new width at the next step, and the
    // height of 10 has no influence.
    Driven.Find("Grid").GetRect().SetSize({348, 10});
    Driven.Step();
    EXPECT_THAT(Driven.Get<GridLayout>("Grid").CellSize, IsNear(Vector2(100, 50)));
}

TEST_F(UiComponents, ASafeAreaKeepsClearOfNotches) {
    Show("[{name: Both, SafeArea: }, {name: Sides, SafeArea: {conformY: false}}]");
    for (const char* name : {"Both", "Sides"}) Driven.Get<ui::SafeArea>(name).ApplySafeArea({{10, 20}, {180, 150}});
    EXPECT_THAT(BoundsOf("Both"), Covers(10, 20, 180, 150));
    // With conformY off, the area is applied sideways only, and the full height of 200 remains.
    EXPECT_THAT(BoundsOf("Sides"), Covers(10, 0, 180, 200));
    // An area that starts off the screen, here at x = -5, is ignored, and the previous one stays
    // in force.
    Driven.Get<ui::SafeArea>("Both").ApplySafeArea({{-5, 0}, {100, 100}});
    EXPECT_THAT(BoundsOf("Both"), Covers(10, 20, 180, 150));
}

TEST_F(UiComponents, AFieldFocusedAsItAppearsKeepsItsLabelAboveThePlaceholder) {
    Show(R"([{name: Path, active: false, use: /templates/text_field, with: {label: Path, hint: ~/poster.jpg}}])");
    Driven.Find("Path").SetActive(true);
    Driven.Get<InputField>("Path").Select();
    // Gives the caption time to reach its raised size of 12, which must hold although the field
    // was focused in the very frame it appeared.
    Driven.Wait(0.3f);
    EXPECT_EQ(Driven.Get<Label>("Path/Caption").FontSize(), 12);
    EXPECT_TRUE(Driven.Find("Path/Hint").IsActive());
}

TEST(SoftKeyboard, PanelsStayAboveItInUnits) {
    Driver app({.Scene = "", .Size = {200, 1000}, .Density = 2.625f});
    app.Build(R"(
        Canvas: {mode: Screen}
        DensityIndependentPixelCanvasScaler:
        children:
          - {name: Form, SoftwareKeyboardSafeArea: }
          - name: Sheet
            rect: {anchor: FillBottom, size: [0, 600]}
            SoftwareKeyboardSafeArea: {allowReposition: true, restrictPositionToParent: true, parentMarginTop: 100})");
    const RectTransform &form = app.Find("Form").GetRect(), &sheet = app.Find("Sheet").GetRect();

    // The keyboard's height is in pixels while the layout is in units: 900 / 2.625 = 342.86,
    // rounded to 343.
    dynamic_cast<platform::DesktopJavaBridge&>(platform::JavaBridge::Current()).KeyboardHeight = 900;
    app.Step();
    EXPECT_EQ(form.OffsetMin().y, 343);
    // The sheet has to end 100 below the top of its 1000 high parent, so its height shrinks from
    // 600 to 1000 - 100 - 343 = 557.
    EXPECT_THAT(Vector2(sheet.OffsetMin().y, sheet.Size().y), IsNear(Vector2(343, 557)));

    // Deactivating the sheet restores its place and height, even with the keyboard still up.
    sheet.Owner().SetActive(false);
    EXPECT_THAT(Vector2(sheet.OffsetMin().y, sheet.Size().y), IsNear(Vector2(0, 600)));
}

}  // namespace

}  // namespace kestu::test
