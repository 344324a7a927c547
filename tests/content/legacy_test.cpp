/*
 * Checks the conversion of a legacy scene into the current document, and the index rules of the
 * colour palette. The conversion takes JSON through LegacyScene to a new scene; what has no
 * counterpart is dropped with a warning in the log, and the rest still converts. The palette test
 * runs one list through a chain of calls, so its end state depends on their order.
 */
#include <gmock/gmock.h>

#include "content/color_palette.h"
#include "content/legacy/kestu_legacy_converter.h"
#include "support/log_check.h"

namespace kestu::test {
namespace {

using namespace content;

TEST(LegacyScene, ConvertsWhatItCanAndWarnsOfTheRest) {
    const LogCheck logged;
    const auto scene = KestuLegacyConverter::Convert(core::Converter<LegacyScene>::ReadJson(core::ParseJson(R"({
        "id": 42, "name": "Old", "areas": [{"size": [300, 10, 200], "frames": [{"widgets": [
            {"widget_type": "button_frame", "position": [0, 3, 7], "frame_index": 2, "image": "a.png", "snap_to": 3,
             "appear_effects": [
                 {"type": "t_MoveTo", "params": {"position": [1, 2, 3], "time": 2, "looptype": "pingPong"}},
                 {"type": "t_FadeTo"}, {"type": "t_Shake", "params": {}}],
             "disappear_effects": [{"type": "t_FadeFrom", "params": {"amount": 0.5, "alpha": 1}}]},
            {"widget_type": "video", "position": [0, 1, 0], "video_url": "v.mp4", "image": "s.png", "snap_to": 1},
            {"widget_type": "Image"},
            {},
            {"widget_type": "button_video", "position": [0, 1, 0], "link_url": "w.mp4", "snap_to": 2},
            {"widget_type": "asset_bundle", "position": [0, 2, 0], "asset_bundle_android_url": "b.zip"}]}]}]})")));

    // The number 42 is read as text and becomes the id of both the scene and its data, hence 4242.
    EXPECT_EQ(scene->Id + *scene->Data->Id + scene->Name, "4242Old");
    // The second and third coordinates change places: [300, 10, 200] becomes (300, 200, 10).
    EXPECT_EQ(scene->Data->Areas.at(0)->Size, Vector3(300, 200, 10));
    const auto& widgets = scene->Data->Areas[0]->Frames.at(0)->Widgets;
    // Six widgets go in and four come out, as the Image and the one without a type are dropped.
    // They are ordered by the middle coordinate of their old position, 1, 1, 2 and 3, so the
    // button that came first is now last; the two equal ones keep their order.
    ASSERT_EQ(widgets.size(), 4u);

    EXPECT_EQ(widgets[0]->Video->StartImageUrl, "s.png");
    EXPECT_FALSE(widgets[0]->Video->AutoPlay);
    EXPECT_EQ(widgets[0]->Visibility, VisibilityModes::AR);
    EXPECT_EQ(widgets[1]->Button->Action, ButtonAction::OpenVideo);
    EXPECT_EQ(widgets[1]->Visibility, VisibilityModes::Static);
    EXPECT_EQ(widgets[2]->AssetBundle->AndroidUrl, "b.zip");

    const WidgetData& button = *widgets[3];
    EXPECT_EQ(button.Position, Vector3(0, 7, 3));
    EXPECT_EQ(*button.Image->Url + *button.Button->Target, "a.png2");
    // The snap_to values 1, 2 and 3 become AR, Static and both together.
    EXPECT_EQ(button.Visibility, VisibilityModes::AR | VisibilityModes::Static);
    // Of three appear effects one is left: the fade lacks params and the shake has no counterpart.
    ASSERT_EQ(button.Transitions->In.size(), 1u);
    EXPECT_EQ(button.Transitions->In[0]->Target, Vector4(1, 2, 3, 0));
    EXPECT_EQ(button.Transitions->In[0]->Looping, TransitionLoopMode::PingPong);
    EXPECT_EQ(button.Transitions->Out.at(0)->Target, Vector4(0.5f, 0, 0, 0));

    for (const char* warning :
         {"widget type: Image.", "widget type: .", "No params found for transition effect type: t_FadeTo.",
          "No conversion support for transition effect type: t_Shake."}) {
        EXPECT_TRUE(logged.Contains(warning)) << warning;
    }
}

TEST(ColorPalette, AddsNoColourTwiceAndIgnoresIndicesThatItLacks) {
    ColorPalette palette;
    palette.AddColor(kWhite);
    palette.AddColor(kWhite);
    // The palette holds one colour here, so index 2 lies past its end and is ignored, as is -1.
    // Later, with two colours, index 2 is the end itself and appends.
    palette.InsertColor(2, kBlack);
    palette.InsertColor(-1, kBlack);
    palette.InsertColor(0, kBlack);
    palette.InsertColor(2, kClear);
    // Editing may repeat a colour: Black, White, Clear becomes Black, White, Black. Removing black
    // then takes the first match only, which leaves White, Black.
    palette.EditColor(2, kBlack);
    palette.EditColor(3, kClear);
    palette.RemoveColor(-1);
    palette.RemoveColor(kClear);
    palette.RemoveColor(kBlack);
    EXPECT_EQ(std::vector(palette.Colors().begin(), palette.Colors().end()), (std::vector{kWhite, kBlack}));
}

}  // namespace

}  // namespace kestu::test
