/*
 * Checks the composer by where things lie on the screen and which pixels are drawn there, and
 * saves screenshots along the way. The parameterised tests repeat this for several window sizes or
 * densities, which their constructors pass on to the fixture. Positions in the scene are turned
 * into screen points, with y growing upwards, and compared with the edges of panels, handles and
 * widgets. Most steps that move something are followed by a wait, so that the measurements are
 * taken at rest.
 */
#include "composer/composer_fixture.h"
#include "engine/canvas/canvas.h"
#include "engine/image/codec.h"
#include "support/pixels.h"

namespace kestu::test {
namespace {

class ComposerLooks : public ComposerTest, public testing::WithParamInterface<Vector2Int> {
protected:
    ComposerLooks() : ComposerTest(GetParam(), 1) {}

    // Waits first, so that panels and the view have time to settle. The window's width is part of
    // the name, so the screenshots of the two sizes do not replace each other.
    void Picture(std::string_view name) {
        App.Wait(0.6f);
        App.SaveScreenshot(fmt::format("composer_{}_{}", GetParam().x, name));
    }

    // The free strip runs from the top edge of the inspector to the top edge of the composer's own
    // rectangle. Every corner of the widget must lie strictly inside it, so a widget that merely
    // touches an edge fails.
    bool IsClearOfTheInspector(std::string_view widget) {
        const float bottom = App.PointOn("WidgetInspectorPanel", {0, 1}).y, top = App.PointOn("Composer", {0, 1}).y;
        return std::ranges::all_of(Widget(widget).GetRect().WorldCorners(),
                                   [&](Vector3 corner) { return corner.y > bottom && corner.y < top; });
    }
};

TEST_P(ComposerLooks, TheInspectedWidgetStaysInView) {
    LiftRestrictions();
    Open({{kText, kImage, kVideo, R"({"name": "Model", "widgetType": "AssetBundle", "size": [60, 60, 0],
                                      "position": [90, 0, 0]})"},
          {}});
    App.Tap(PointOf("Photo"));
    Picture("workspace");
    App.Tap("AddButton");
    Picture("add");
    App.Tap("DetailsButton");
    Picture("scene");
    ScrollToAndTap(App, "AddPageButton");
    Picture("explorer");
    App.Tap("CloseButton");
    App.Tap("PageButton");

    // Title comes last because the steps after the loop go on with it as the inspected widget.
    for (const char* name : {"Photo", "Clip", "Model", "Title"}) {
        Inspect(name);
        Picture(name);
        EXPECT_TRUE(IsClearOfTheInspector(name)) << name;
    }
    App.Tap("Style");
    Picture("style");
    App.Tap("TypeButton");
    App.Back();
    App.Wait(0.6f);
    EXPECT_TRUE(IsClearOfTheInspector("Title"));
    // Moves Title from 80 down to -140, close to the lower edge of the area at -150. The view has
    // to follow the edit to keep the widget above the inspector.
    Fill(App, "PositionY", "-140");
    Picture("transform");
    EXPECT_TRUE(IsClearOfTheInspector("Title"));

    App.Tap("Advanced");
    Picture("advanced");
    Choose(App, "ButtonAction", "Open Video");
    Picture("button");
    Choose(App, "AddInEffect", "Fade From");
    Fill(App, "InEffects/Duration", "2");
    Picture("effect");
}

INSTANTIATE_TEST_SUITE_P(Screens, ComposerLooks, testing::Values(Vector2Int(360, 640), Vector2Int(412, 892)));

/// At the density of a desktop and of a phone.
class WidgetHandles : public ComposerTest, public testing::WithParamInterface<float> {
protected:
    WidgetHandles() : ComposerTest({360, 640}, GetParam()) {}
};

// Selects a widget, then presses and drags its top right handle, checking the handle's look, the
// widget's shape and the stored size.
TEST_P(WidgetHandles, MarkTheSelectedWidgetLightUpWhilePressedAndResizeIt) {
    Open({{kText, kImage}});
    // The handle exists before anything is selected, though inactive, so it can be looked up here
    // and kept for the whole test.
    const Ref<SceneObject> corner = &App.Find("Selection/Handles/TopRight");
    const SceneObject& lit = *corner->FindChild("Lit");
    EXPECT_FALSE(corner->IsActiveInHierarchy());

    App.Tap(PointOf("Photo"));
    App.Wait(0.6f);
    ASSERT_TRUE(corner->IsActiveInHierarchy());
    App.SaveScreenshot(fmt::format("composer_handles_{}x", GetParam()));
    const Vector2 point = *LocalToScreen(corner->GetRect(), {});
    const Vector2 widgetCorner = *LocalToScreen(Widget("Photo").GetRect(), Widget("Photo").GetRect().LocalRect().Max());
    // The distance from the handle's origin to its own corner serves as a measure that grows with
    // the density, where a fixed number of pixels would not.
    const float reach = glm::distance(point, *LocalToScreen(corner->GetRect(), corner->GetRect().LocalRect().Max()));
    EXPECT_LE(glm::distance(point, widgetCorner), reach / 4) << "on the corner";

    const RectTransform& photo = Widget("Photo").GetRect();
    // Measured before the drag, to be compared afterwards with where the same corner has ended up.
    const Vector2 opposite = *LocalToScreen(photo, photo.LocalRect().Min);
    App.Press(point);
    App.Step();
    EXPECT_TRUE(lit.IsActive());
    App.SaveScreenshot(fmt::format("composer_handle_pressed_{}x", GetParam()));
    // The move is scaled by the density so that it means the same in both runs. It goes 40 across
    // and 20 up, the 2 to 1 of the 100 by 50 photo, so the corner can follow it fully without
    // changing the proportions.
    App.MoveTo(point + Vector2(40, 20) * GetParam());
    App.Release();
    App.Step();
    EXPECT_FALSE(lit.IsActive());
    EXPECT_LE(glm::distance(*LocalToScreen(photo, photo.LocalRect().Min), opposite), 0.5f)
        << "the opposite corner stays";
    EXPECT_LE(
        glm::distance(*LocalToScreen(photo, photo.LocalRect().Max()), widgetCorner + Vector2(40, 20) * GetParam()),
        GetParam())
        << "the corner follows the handle, in proportion";
    EXPECT_THAT(Data("Photo").Size, IsNear(Vector3(photo.Size(), 0))) << "written back";
    EXPECT_GT(Data("Photo").Size.x, 120);
    EXPECT_TRUE(Composer.IsDirty());
    EXPECT_EQ(Composer.GetSelectedWidget(), &Widget("Photo"));
}

INSTANTIATE_TEST_SUITE_P(Density, WidgetHandles, testing::Values(1, 3));

TEST_F(ComposerTest, TheSelectionIsDrawnOverTheWidgetsAboveIt) {
    // A translucent red picture over the photo's top right corner only.
    Server.Answer("/veil.png", EncodePng(Bitmap(8, 8, {255, 0, 0, 128})));
    // Photo is 100 by 50 around (-80, -20), so its top right corner is at (-30, 5), the very
    // middle of the veil. The veil reaches left only to -60, which leaves the photo's middle free
    // for the tap. It comes later in the list and so lies above the photo.
    Open({{kImage, R"({"name": "Veil", "widgetType": "Image", "size": [60, 40, 0], "position": [-30, 5, 0],
                       "image": {"url": "$/veil.png"}})"}});
    App.Tap(PointOf("Photo"));
    App.Wait(0.6f);
    ASSERT_EQ(Composer.GetSelectedWidget(), &Widget("Photo"));
    App.SaveScreenshot("composer_selection_under_a_veil");

    // The handle under the veil looks as the one in the open does.
    const auto handle = [&](std::string_view name) {
        // Looks the handle up and converts its position on every call, so the same lambda gives
        // the current point after a drag.
        const RectTransform& rect = App.Find(fmt::format("Selection/Handles/{}", name)).GetRect();
        return *LocalToScreen(rect, {});
    };
    const Bitmap screen = App.Screenshot();
    const Vector2Int veiled = handle("TopRight"), open = handle("TopLeft");
    int different = 0;
    // Compares 5 by 5 pixels around the two handles and counts those that differ noticeably. A
    // veil drawn over the selection would redden just one of them.
    for (int y = -2; y <= 2; ++y) {
        for (int x = -2; x <= 2; ++x)
            different += Difference(screen.At(veiled.x + x, veiled.y + y), screen.At(open.x + x, open.y + y)) > 4;
    }
    EXPECT_EQ(different, 0);
    EXPECT_THAT(screen.At(veiled.x, veiled.y), LooksLike(kWhitePixel));

    // And a press there reaches it, not the veil.
    App.Press(handle("TopRight"));
    App.Step();
    EXPECT_TRUE(App.Find("Selection/Handles/TopRight/Lit").IsActive());
    App.Release();
    App.Step();
    EXPECT_EQ(Composer.GetSelectedWidget(), &Widget("Photo"));

    // It keeps up with a drag, frame by frame.
    App.Press(PointOf("Photo"));
    // The handle is compared while the pointer is still down. Once it is released, a selection
    // that catches up late would pass as well.
    App.MoveTo(PointOf("Photo") + Vector2(-30, -40));
    const RectTransform& photo = Widget("Photo").GetRect();
    EXPECT_THAT(handle("BottomLeft"), IsNear(*LocalToScreen(photo, photo.LocalRect().Min - Vector2(1))))
        << "a unit outside the corner";
    App.Release();
}

/// Where the zoom is largest, and where the stage is narrowest for a tall picture.
class AreaTab : public ComposerTest, public testing::WithParamInterface<Vector2Int> {
protected:
    AreaTab() : ComposerTest(GetParam(), 1) {}
};

TEST_P(AreaTab, IsWholeAndOfOneSizeOverATallArea) {
    // A photograph of a phone, upright.
    StartOpening(R"({"areas": [{"size": [300, 533, 0], "frames": [{"widgets": []}]}]})");
    // StartOpening returns before the scene is set up, so the tab may not exist yet.
    App.WaitUntil([&] { return !Composer.IsProcessing(); });
    App.Wait(0.6f);
    App.SaveScreenshot(fmt::format("composer_area_tab_{}", GetParam().x));
    const Rect face = Rect::FromCorners(App.PointOn("AreaTab/Face", {0, 0}), App.PointOn("AreaTab/Face", {1, 1}));
    // The same 26 pixels are expected in both windows, although the area is zoomed differently, so
    // the tab must not scale with it.
    EXPECT_NEAR(face.Size.y, 26, 1);
    EXPECT_LE(face.Max().y, App.PointOn("Composer", {0, 1}).y) << "under the top bar";
    EXPECT_GE(face.Min.y, App.PointOn("Area 1/Border", {0, 1}).y) << "over the area";

    const Bitmap screen = App.Screenshot();
    // Samples the face near its top and towards both sides, where a neighbouring element or a cut
    // edge would show as another colour.
    for (const Vector2& share : {Vector2(0.5f, 0.9f), Vector2(0.2f, 0.5f), Vector2(0.8f, 0.5f)}) {
        const Vector2Int point = face.At(share);
        EXPECT_THAT(screen.At(point.x, point.y), LooksLike(Pixel{0x43, 0x38, 0xCA, 255})) << share.x << ", " << share.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, AreaTab, testing::Values(Vector2Int(360, 640), Vector2Int(720, 1280)));

}  // namespace

}  // namespace kestu::test
