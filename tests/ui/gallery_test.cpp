/*
 * Works through the page that shows the controls, the way a user would: tapping, typing and
 * dragging, then reading texts, colours and values. Each test runs once per density and starts
 * with a new app, so none depends on what another left behind. Screenshots are saved on the way
 * for looking at; no test compares them.
 */
#include <gmock/gmock.h>

#include "engine/controls/dropdown.h"
#include "engine/controls/slider.h"
#include "support/driver.h"
#include "ui/forms/material_text_field.h"
#include "ui/selection/selectable_group.h"
#include "ui/selection/tabs.h"

namespace kestu::test {
namespace {

/// The page with every control, at the density of a desktop and of a phone.
class Gallery : public testing::TestWithParam<float> {
protected:
    // Waits for running animations before the picture is taken. The density is part of the name,
    // as in gallery-fields-3x, so the two runs do not overwrite each other.
    void Look(std::string_view name) {
        App.Wait(0.3f);
        App.SaveScreenshot(fmt::format("gallery-{}-{}x", name, GetParam()));
    }

    Driver App{{.Scene = "/scenes/gallery", .Density = GetParam()}};
};

INSTANTIATE_TEST_SUITE_P(Density, Gallery, testing::Values(1, 3));

TEST_P(Gallery, FieldsAndButtonsWork) {
    const Label& caption = App.Get<Label>("Name/Caption");
    // Copied before the first tap, since the caption itself is a reference and changes colour with
    // the focus.
    const Color resting = caption.GetColor();
    App.Tap("Name");
    App.Wait(0.3f);
    EXPECT_TRUE(App.Sees("First and last"));
    EXPECT_EQ(caption.FontSize(), 12);
    EXPECT_NE(caption.GetColor(), resting);

    App.Type("Zoë");
    App.Tap("Region");
    Look("fields");
    EXPECT_EQ(App.Get<Label>("Status").Text(), "Zoë");
    EXPECT_EQ(caption.FontSize(), 12) << "it stays raised over a text";
    EXPECT_EQ(caption.GetColor(), resting);
    EXPECT_EQ(App.Find("Region/Rule").GetTransform().LocalScale().x, 1) << "lit while the list is open";
    App.Tap("France");
    EXPECT_EQ(App.Get<Dropdown>("Region").Value(), 2);

    // Set from code and without focus, so with no text left the caption sinks back to its resting
    // size.
    App.Get<ui::MaterialTextField>("Name").SetText("");
    App.Wait(0.3f);
    EXPECT_EQ(caption.FontSize(), 16);

    App.Tap("Save");
    App.Tap("Publish");
    EXPECT_TRUE(App.Sees("Saved"));

    EXPECT_FALSE(App.Sees("At the bottom"));
    // The drag runs upwards, from a tenth to six tenths of the height, which scrolls the page
    // down; the second that follows lets it come to rest.
    App.Drag(App.PointOn("Fields", {0.5f, 0.1f}), App.PointOn("Fields", {0.5f, 0.6f}));
    App.Wait(1);
    App.Tap("At the bottom");
    EXPECT_EQ(App.Get<Label>("Status").Text(), "Reached the bottom");
}

TEST_P(Gallery, TabsAndChoicesWork) {
    EXPECT_FALSE(App.Sees("Music"));
    App.Tap("Choices");
    EXPECT_FALSE(App.Sees("Save"));

    App.Tap("Loop the video");
    EXPECT_TRUE(App.Get<Toggle>("Loop").IsOn());
    // Letting go at three quarters of the track gives 75; the tolerance allows for whole pixels.
    App.Drag(App.PointOn("Size/Handle"), App.PointOn("Size/Track", {0.75f, 0.5f}));
    EXPECT_NEAR(App.Get<Slider>("Size").Value(), 75, 0.5);

    // The second tap would deselect the only chosen chip. It is refused with a message, and the
    // choice stays.
    App.Tap("Music");
    App.Tap("Music");
    EXPECT_TRUE(App.Logged.Contains("An item must be selected."));
    const auto chosen = App.Get<ui::SelectableGroup>("Chips").GetSelectedElements();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]->Owner().GetComponentInChildren<Label>()->Text(), "Music");
    EXPECT_EQ(chosen[0]->Owner().GetComponentInChildren<Label>()->GetColor(), kWhite);
    Look("choices");

    App.Get<ui::TabGroup>("Tabs").ResetTabs();
    EXPECT_TRUE(App.Sees("Save"));
}

TEST_P(Gallery, ANumericFieldStaysAFiniteNumberWithinItsBounds) {
    auto& field = App.Get<InputField>("Count");
    // A number is rewritten in its shortest form or held to the upper bound of 10. Text that gives
    // no finite number becomes 1; 1e99 belongs here because it is beyond the range of a float.
    const std::pair<const char*, const char*> cases[] = {{"2.50", "2.5"}, {"99", "10"}, {"abc", "1"},
                                                         {"nan", "1"},    {"inf", "1"}, {"1e99", "1"}};
    for (const auto& [typed, kept] : cases) {
        field.Select();
        App.PressKey({.Code = Key::A, .Control = true});
        App.Type(typed);
        App.PressKey({.Code = Key::Return});
        EXPECT_EQ(field.Text(), kept) << typed;
    }

    std::vector<std::string> ended;
    field.OnEndEdit.Add(nullptr, [&](const std::string& text) { ended.push_back(text); });
    auto& helper = App.Get<core::NumericInputHelper>("Count");
    // From the lower bound, one step gives 5 + 0.75 = 5.75 and the next is cut from 6.5 to 6.
    // Setting the bounds reports no edit, so just two texts are heard.
    helper.SetContraints(5, 6, 0.75f);
    helper.Add();
    helper.Add();
    EXPECT_THAT(ended, testing::ElementsAre("5.75", "6"));
}

}  // namespace

}  // namespace kestu::test
