/*
 * Drives the media cropping window the way a user would, by pinching, dragging, tapping and
 * turning, and checks the texture that its callback hands back. Open shows a picture with a
 * smallest crop size, gestures on the named objects then shape the selection, and Confirm or
 * App.Back ends the visit. Either ending adds an entry to HandedBack, which is not emptied between
 * openings within a test. Positions come from App.PointOn, which takes an object's name and a
 * share of its rectangle, so most checks compare points or pixels on the screen.
 */
#include <gmock/gmock.h>

#include "core/managers/app_manager.h"
#include "screens/cropping/media_cropping_window.h"
#include "support/driver.h"
#include "support/pixels.h"

namespace kestu::test {
namespace {

using namespace screens;
using Results = std::vector<std::shared_ptr<Texture>>;

class CropWindow : public testing::Test {
protected:
    explicit CropWindow(Vector2Int size = {360, 640}, float density = 1)
        : App({.Scene = "/scenes/cropping", .Size = size, .Density = density}) {}

    // The minimum is in pixels of the picture and holds for both axes. A test may open the window
    // several times; the callback captures the fixture, so every visit reports to the same
    // HandedBack.
    void Open(Bitmap picture, float minimum) {
        core::AppManager::SetView(core::ViewRequest::Open(
            "MediaCroppingWindow",
            std::make_shared<MediaCroppingWindowProperties>(
                std::make_shared<Texture>(std::move(picture)), ui::TransformableLayoutConstraints{Vector2(minimum), {}},
                MediaCroppingWindowProperties::CropCallback(nullptr,
                                                            [this](auto crop) { HandedBack.push_back(crop); }))));
        // The callers look up the window's objects by name straight afterwards, so the request has
        // to be carried out within these frames.
        App.Step(3);
    }

    // Needs an open window. The tap must have run the callback with a texture by the time it
    // returns, because back() on an empty vector is undefined. The crop is read through a render
    // texture, so the test does not ask the handed back texture for its own pixels.
    Bitmap Confirm() {
        App.Tap("Done");
        RenderTexture copy(HandedBack.back()->Size());
        copy.CopyFrom(HandedBack.back());
        return copy.ReadPixels();
    }

    // The fingers close from 100 to 2, a fiftieth of the distance. That asks for far less than any
    // minimum used here, so the limit decides the size and not the gesture.
    void PinchToTheMinimum() { App.Pinch(App.PointOn("Selection"), {100, 100}, {2, 2}); }

    Driver App;
    // One entry for each visit that ended, oldest first; going back leaves a null one.
    Results HandedBack;
};

class TallCropWindow : public CropWindow {
protected:
    TallCropWindow() : CropWindow({1080, 1920 + 56 + 96}) {}
};

// The picture is 4:3, so a container 1101 wide is 1101 * 3 / 4 = 825.75 high, and the selection
// starts at three quarters of that in both directions. Turned by 90, the container's height has to
// span what its width did, so it grows to 1101 by 1101 * 4 / 3 = 1468.
TEST_F(TallCropWindow, ScalesTheWorkspaceAndItsLimitsToTheViewport) {
    Open(Bitmap(1280, 960, kRedPixel), 480);
    auto& selection = App.Get<ui::Transformable>("Selection");
    EXPECT_THAT(App.Find("Container").GetRect().Size(), IsNear(Vector2(1101, 825.75)));
    EXPECT_THAT(selection.GetRect().Size(), IsNear(Vector2(825.75, 619.3125)));
    // The limit is converted from picture pixels to units: 480 * 1101 / 1280 = 412.875, which
    // becomes 413.
    EXPECT_EQ(selection.Constraints().minSize, Vector2(413));

    App.Get<Slider>("Rotation").SetValue(90);
    EXPECT_THAT(App.Find("Container").GetRect().Size(), IsNear(Vector2(1468, 1101)));
    App.Get<Slider>("Rotation").SetValue(0);
    const Bitmap crop = Confirm();
    // Three quarters of 1280 x 960 would be 960 x 720; the crop is one pixel short each way.
    EXPECT_EQ(Vector2Int(crop.Width(), crop.Height()), Vector2Int(959, 719));

    Open(Bitmap(1280, 960, kRedPixel), 0);
    // A minimum of 0 still leaves a floor of 64 units. The reference dates from the first opening,
    // so this also relies on the window keeping its objects from one visit to the next.
    EXPECT_EQ(selection.Constraints().minSize, Vector2(64));
}

TEST_F(CropWindow, TheResultIsWhatTheSelectionShowed) {
    Open(Quadrants(1000), 200);
    App.Pinch(App.PointOn("Selection"), {60, 60}, {30, 30});
    App.Get<Slider>("Rotation").SetValue(30);
    App.Drag(App.PointOn("Selection"), App.PointOn("Selection") + Vector2(36, -20));
    // With the selection still on the picture's middle, a crop that ignored the offset would pass
    // as well.
    ASSERT_GT(glm::distance(App.PointOn("Selection"), App.PointOn("Container")), 30);
    // A tap near the viewport's corner lands away from the selection and lets go of it; the wait
    // gives the move to the middle time to end.
    App.Tap(App.PointOn("Viewport", {0.02f, 0.02f}));
    App.Wait(1.1f);
    EXPECT_THAT(App.PointOn("Selection"), IsNear(App.PointOn("Viewport"))) << "letting go brings it to the middle";

    App.SaveScreenshot("crop");
    // Taken before Confirm, which closes the window.
    const Bitmap screen = App.Screenshot();
    const Rect shown = Rect::FromCorners(App.PointOn("Selection", {0, 0}), App.PointOn("Selection", {1, 1}));
    const Bitmap crop = Confirm();
    int different = 0;
    for (int i = 0; i < 100; ++i) {
        // The middles of a 10 x 10 grid: i = 37 gives (7.5, 3.5) / 10 = (0.75, 0.35). The largest
        // share is 0.95, so no point falls outside the crop.
        const Vector2 share = (Vector2(i % 10, i / 10) + 0.5f) / 10.f;
        const Vector2Int onScreen = shown.At(share), inCrop = share * Vector2(crop.Width(), crop.Height());
        different += Difference(screen.At(onScreen.x, onScreen.y), crop.At(inCrop.x, inCrop.y)) > 128;
    }
    EXPECT_LE(different, 2) << "only points on an edge between two colours may differ";
    EXPECT_FALSE(App.Find("MediaCroppingWindow").IsActive());
    // Confirming must not report a second time when the window closes.
    EXPECT_EQ(HandedBack.size(), 1);
}

TEST_F(CropWindow, TheSmallestSelectionMeetsTheMinimum) {
    // At 480 the whole picture is just enough, while at 1280 the pinch has 800 pixels to give
    // away. The crop may not fall below the minimum, but may exceed it by up to 3 pixels.
    for (const int side : {480, 700, 1000, 1280}) {
        Open(Bitmap(side, side, kRedPixel), 480);
        PinchToTheMinimum();
        const Bitmap crop = Confirm();
        EXPECT_THAT(std::vector({crop.Width(), crop.Height()}),
                    testing::Each(testing::AllOf(testing::Ge(480), testing::Le(483))));
    }
}

TEST_F(CropWindow, GoingBackHandsBackNothingAndTheNextPictureStartsAfresh) {
    Open(Quadrants(1000), 200);
    PinchToTheMinimum();
    App.Drag(App.PointOn("Selection"), App.PointOn("Selection") + Vector2(80));
    App.Get<Slider>("Rotation").SetValue(90);
    App.Back();
    // Exactly one entry, and that a null pointer: the callback does run on going back.
    EXPECT_EQ(HandedBack, Results{nullptr});

    Open(Quadrants(1000), 200);
    App.Wait(1.1f);
    EXPECT_THAT(App.PointOn("Selection"), IsNear(App.PointOn("Viewport")));
    const Bitmap crop = Confirm();
    // A fresh selection covers the middle 750 of the 1000 pixels and so starts at 125. Pixel 360
    // is then 485 in the picture, just before the border at 500, and 390 is 515, just past it. A
    // leftover turn, offset or size would move these colours.
    EXPECT_THAT(crop.At(360, 360), LooksLike(kRedPixel));
    EXPECT_THAT(crop.At(390, 390), LooksLike(kWhitePixel));
}

TEST_F(CropWindow, TheTurnButtonsTurnAQuarterTowardsTheirEndOfTheSlider) {
    Open(Quadrants(1000), 200);
    const Slider& rotation = App.Get<Slider>("Rotation");
    std::vector<float> values;
    // The third turn to the right finds the slider at its end and stays at -180, so the one to the
    // left leads to -90 and not to -180.
    for (const char* button : {"TurnRight", "TurnRight", "TurnRight", "TurnLeft"}) {
        App.Tap(button);
        values.push_back(rotation.Value());
    }
    EXPECT_THAT(values, testing::ElementsAre(-90, -180, -180, -90));
    // The angle is read back within a full circle, so -90 appears as 270.
    EXPECT_THAT(App.Find("Container").GetRect().EulerAngles(), IsNear(Vector3(0, 0, 270)));
}

TEST_F(CropWindow, TurningBackPutsThePictureAndTheSelectionWhereTheyWere) {
    const auto slide = [&](float by) {
        // Read before the press, since the handle moves along with the drag and the slide has to
        // end where it began.
        const Vector2 handle = App.PointOn("Rotation/Track/Handle");
        App.Press(handle);
        App.MoveTo(handle + Vector2(by, 0), 0.5f);
        App.MoveTo(handle, 0.5f);
        App.Release();
    };
    const auto turn = [&](float angle) {
        App.Get<Slider>("Rotation").SetValue(angle);
        // Lets a frame pass with the picture turned; otherwise the window might not see the angle
        // in between.
        App.Step();
        App.Get<Slider>("Rotation").SetValue(0);
    };
    // Off the middle of a picture that is still centred, and into a corner.
    const std::tuple<const char*, Vector2, std::function<void()>> cases[] = {
        {"slid", {30, 20}, [&] { slide(60); }},
        {"turned by 45", {80, 80}, [&] { turn(45); }},
    };
    for (const auto& [name, drag, turnAndBack] : cases) {
        Open(Quadrants(1000), 200);
        App.Wait(1.1f);
        App.Drag(App.PointOn("Selection"), App.PointOn("Selection") + drag);
        // The reference is taken once the drag has settled, or the remaining movement would count
        // as a difference.
        App.Wait(1.1f);
        const Rect selection = Rect::FromCorners(App.PointOn("Selection", {0, 0}), App.PointOn("Selection", {1, 1}));
        const Bitmap before = App.Screenshot();

        turnAndBack();
        App.Wait(1.1f);
        // If the slider were not back at exactly 0, the comparisons below would say nothing.
        ASSERT_EQ(App.Get<Slider>("Rotation").Value(), 0) << name;
        App.SaveScreenshot(fmt::format("crop-turned-back-{}", name));
        EXPECT_THAT(App.PointOn("Selection", {0, 0}), IsNear(selection.Min)) << name;
        EXPECT_THAT(App.PointOn("Selection", {1, 1}), IsNear(selection.Max())) << name;
        const Bitmap after = App.Screenshot();
        const Rect viewport = Rect::FromCorners(App.PointOn("Viewport", {0, 0}), App.PointOn("Viewport", {1, 1}));
        int different = 0;
        for (int i = 0; i < 400; ++i) {
            const Vector2Int point = viewport.At((Vector2(i % 20, i / 20) + 0.5f) / 20.f);
            different += Difference(before.At(point.x, point.y), after.At(point.x, point.y)) > 64;
        }
        EXPECT_EQ(different, 0) << name << ": the picture has moved";
        App.Back();
    }
}

/// At the density of a desktop and of a phone.
class CropHandles : public CropWindow, public testing::WithParamInterface<float> {
protected:
    CropHandles() : CropWindow({360, 640}, GetParam()) {}
};

TEST_P(CropHandles, MarkTheSelectionAndLightUpOnlyWhilePressed) {
    Open(Quadrants(1000), 200);
    App.Wait(1.1f);
    App.SaveScreenshot(fmt::format("crop_handles_{}x", GetParam()));
    const RectTransform& selection = App.Find("Selection").GetRect();
    const Vector2 size = selection.Size();
    // Shares count from the lower left corner, so the top left is {0, 1}.
    const std::pair<const char*, Vector2> marks[] = {{"TopLeft", {0, 1}}, {"Right", {1, 0.5f}}, {"BottomLeft", {0, 0}}};
    for (const auto& [name, share] : marks) {
        const RectTransform& handle = App.Find(fmt::format("Selection/Handles/{}", name)).GetRect();
        const SceneObject& lit = *handle.Owner().FindChild("Lit");
        const Vector2 point = *LocalToScreen(handle, {});
        // The tolerance is one unit, which is as many pixels as the density.
        EXPECT_LE(glm::distance(point, App.PointOn("Selection", share)), GetParam()) << name << " on its place";
        App.Press(point);
        App.Step();
        EXPECT_TRUE(lit.IsActive()) << name;
        if (name == std::string_view("Right")) App.SaveScreenshot(fmt::format("crop_handle_pressed_{}x", GetParam()));
        App.Release();
        App.Step();
        EXPECT_FALSE(lit.IsActive()) << name;
    }
    // Pressing and releasing without moving must not resize. The rectangle is a reference and
    // gives its present size, while the other side is the copy from before.
    EXPECT_EQ(selection.Size(), size);
}

TEST_P(CropHandles, DraggingAHandleMovesItsSidesAndLeavesTheOthers) {
    // The move in units, and which sides it moves: -1 the left or lower one, 1 the right or upper one.
    const struct {
        const char* Handle;
        Vector2 Move;
        Vector2 Sides;
    } cases[] = {
        {"Right", {-30, 40}, {1, 0}},   {"TopLeft", {-20, 15}, {-1, 1}},
        {"Bottom", {25, -20}, {0, -1}}, {"BottomRight", {400, -400}, {1, -1}},  // Held inside the picture.
        {"Left", {400, 0}, {-1, 0}},                                            // Held at the smallest size.
    };
    for (const auto& [name, move, sides] : cases) {
        Open(Quadrants(1000), 200);
        App.Wait(1.1f);
        const Vector2 low = App.PointOn("Selection", {0, 0}), high = App.PointOn("Selection", {1, 1});
        auto& selection = App.Get<ui::Transformable>("Selection");
        // The selection's units are not those of the moves, so its limit has to be converted
        // before it is compared with points on the screen.
        const float pixelsPerUnit = (high.x - low.x) / selection.GetRect().Size().x;
        const Vector2 picture = App.PointOn("Container", {1, 0});
        const Vector2 handle = *LocalToScreen(App.Find(fmt::format("Selection/Handles/{}", name)).GetRect(), {});
        const Vector2 moved = move * GetParam();
        App.Drag(handle, handle + moved);

        Vector2 wantLow = low, wantHigh = high;
        for (const Axis axis : {Horizontal, Vertical}) {
            // Movement across a side is dropped: Right moves by {-30, 40}, and at density 3 its
            // side goes 90 pixels to the left while the top stays.
            if (sides[axis] < 0) wantLow[axis] += moved[axis];
            if (sides[axis] > 0) wantHigh[axis] += moved[axis];
        }
        // These two ask for more than they can get. The one corner stops at the picture's lower
        // right, the other side at the smallest width, counted from the right side that stays.
        if (name == std::string_view("BottomRight")) wantHigh.x = picture.x, wantLow.y = picture.y;
        if (name == std::string_view("Left")) wantLow.x = high.x - selection.Constraints().minSize.x * pixelsPerUnit;
        // A side moves in whole units.
        const float tolerance = pixelsPerUnit + 0.5f;
        for (const auto& [share, want] : {std::pair{Vector2(0, 0), wantLow}, {Vector2(1, 1), wantHigh}}) {
            const Vector2 corner = App.PointOn("Selection", share);
            EXPECT_LE(glm::distance(corner, want), tolerance) << name << " at " << share.x << ": " << corner.x << ", "
                                                              << corner.y << " for " << want.x << ", " << want.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Density, CropHandles, testing::Values(1, 3));

}  // namespace

}  // namespace kestu::test
