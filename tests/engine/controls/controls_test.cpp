/*
 * Drives a button, a toggle and a slider with simulated pointer input, then checks their events,
 * their pixels and the bounds of their parts. A test builds its page with Show and looks controls
 * up by object name; where events matter, a lambda records them. Setters are mixed with gestures
 * because both report through the same events, while the silent setters report nothing.
 */
#include "engine/canvas/canvas_group.h"
#include "engine/controls/button.h"
#include "engine/controls/slider.h"
#include "engine/controls/toggle.h"
#include "support/page_test.h"

namespace kestu::test {
namespace {

using testing::ElementsAre;

using Controls = PageTest;

TEST_F(Controls, AButtonClicksOnlyWhileItAndItsGroupsAreInteractable) {
    Show("[{name: Form, CanvasGroup: , children: [{name: Save, Button: , Shape: }]}]");
    auto& button = Driven.Get<Button>("Save");
    int clicks = 0;
    button.OnClick.Add(nullptr, [&] { ++clicks; });
    Driven.Tap({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button.HasFocus());

    // The focus is gone after the next step, and the tap that follows must not count.
    Driven.Get<CanvasGroup>("Form").SetInteractable(false);
    Driven.Step();
    EXPECT_FALSE(button.HasFocus());
    Driven.Tap({100, 100});

    Driven.Get<CanvasGroup>("Form").SetInteractable(true);
    // A click needs the button to be interactable at the release as well, so this press comes to
    // nothing.
    Driven.Press({100, 100});
    button.SetInteractable(false);
    Driven.Release();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, EachStateHasItsOwnLook) {
    Show(R"([{name: Save, Button: {target: Face}, CanvasGroup: , children: [
        {name: Face, Shape: }, {rect: {size: 20}, Shape: }]}])");
    // Only Face covers (10, 10); the second child is 20 wide in the middle and is sampled at (100,
    // 100).
    const auto face = [&] { return Driven.Screenshot().At(10, 10).R; };
    auto& button = Driven.Get<Button>("Save");
    EXPECT_EQ(face(), 255);
    Input::Current().MovePointer(kMousePointer, {50, 50});
    const int hovered = face();
    EXPECT_LT(hovered, 245);
    Driven.Press({50, 50}, kMousePointer);
    EXPECT_LT(face(), hovered - 20);

    // The release and the pointer's departure both happen while the button is inactive, so neither
    // can be relied on to reset its look.
    button.Owner().SetActive(false);
    Driven.Release(kMousePointer);
    Input::Current().MovePointer(kMousePointer, {-1, -1});
    button.Owner().SetActive(true);
    EXPECT_EQ(face(), 255) << "hiding it in the middle of a press must not leave it pressed";

    button.SetInteractable(false);
    EXPECT_LT(face(), 128);
    EXPECT_LT(Driven.Screenshot().At(100, 100).R, 200) << "what lies on the face is dimmed too";
    EXPECT_EQ(Driven.Get<CanvasGroup>("Save").Alpha(), 1);
    button.SetInteractable(true);
    EXPECT_EQ(face(), 255);
}

TEST_F(Controls, AToggleFlipsShowsItsStateAndReportsChanges) {
    Show("[{Toggle: {isOn: true, whenOn: Tick, whenOff: Box}, Shape: , children: [{name: Tick}, {name: Box}]}]");
    auto& toggle = Driven.Get<Toggle>("Toggle");
    std::vector<bool> changes;
    toggle.OnValueChanged.Add(nullptr, [&](bool isOn) { changes.push_back(isOn); });
    EXPECT_FALSE(Driven.Find("Box").IsActive());

    Driven.Tap({100, 100});
    EXPECT_TRUE(Driven.Find("Box").IsActive());
    EXPECT_FALSE(Driven.Find("Tick").IsActive());
    // The tap already turned it off, so this call changes nothing and is not reported.
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    toggle.SetIsOnSilently(false);
    EXPECT_THAT(changes, ElementsAre(false, true));
    EXPECT_FALSE(Driven.Find("Tick").IsActive());
}

TEST_F(Controls, ASliderFollowsTapsAndSidewaysDragsWithinItsRange) {
    Show(R"([{Slider: {value: 25, min: -50, max: 50, wholeNumbers: true, fill: Fill, handle: Handle}, Shape: ,
              children: [{rect: {size: [100, 10]}, children: [{name: Fill}, {name: Handle, rect: {size: 20}}]}]}])");
    auto& slider = Driven.Get<Slider>("Slider");
    std::vector<float> changes;
    slider.OnValueChanged.Add(nullptr, [&](float value) { changes.push_back(value); });
    // The track spans x from 50 to 150, and 25 lies (25 + 50) / 100 = 0.75 along it: the fill is
    // 75 wide and the handle is centred on 125.
    EXPECT_THAT(BoundsOf("Fill"), Covers(50, 95, 75, 10));
    EXPECT_THAT(BoundsOf("Handle"), Covers(115, 90, 20, 20));

    // 60.3 is 10.3 along the track, which gives -39.7 and rounds to -40. SetValue(-40) is then no
    // change, and 999 is clamped to 50.
    Driven.Tap({60.3f, 100});
    slider.SetValue(-40);
    slider.SetValue(999);
    slider.SetValueSilently(0);
    EXPECT_THAT(changes, ElementsAre(-40, 50));
    EXPECT_THAT(BoundsOf("Fill"), Covers(50, 95, 50, 10));

    Driven.Drag({100, 100}, {-30, 150});
    EXPECT_EQ(slider.Value(), -50);
    slider.SetInteractable(false);
    Driven.Tap({100, 100});
    Driven.Drag({100, 100}, {150, 100});
    EXPECT_EQ(slider.Value(), -50);
}

}  // namespace
}  // namespace kestu::test
