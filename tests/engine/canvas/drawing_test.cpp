/*
 * Draws small scenes through the canvas, shapes, pictures, masks and cameras, then compares single
 * pixels of the result. Most tests build a page from YAML, set a picture's texture by name and
 * take a screenshot; others render into a texture. Pixel rows count upwards from the bottom, and
 * the sample points are chosen close to edges, so that a shift, a wrong order or a missed cut
 * shows up as another colour.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/renderer.h"
#include "engine/canvas/shape.h"
#include "support/driver.h"
#include "support/pixels.h"

namespace kestu::test {
namespace {

class Drawing : public testing::Test {
protected:
    /// The children go on a black screen of 200 x 200.
    Bitmap Draw(const std::string& children) {
        Driven.Build("{name: Page, Canvas: {mode: Screen}, children: " + children + "}");
        return Driven.Screenshot();
    }

    // Needs the named object to have been built already. The picture is red at the bottom left,
    // green at the bottom right, blue at the top left and white at the top right.
    void ShowQuadrantsIn(std::string_view name) {
        Driven.Get<RawImage>(name).SetTexture(std::make_shared<Texture>(Quadrants(64)));
    }

    Driver Driven{{.Scene = "", .Size = {200, 200}}};
};

TEST_F(Drawing, LaterObjectsCoverEarlierOnesAndGroupsMultiply) {
    const Bitmap screen = Draw(R"([
        {rect: {anchor: BottomLeft, size: 100}, Shape: {color: "#FF0000"}},
        {rect: {anchor: BottomLeft, size: 50}, Shape: {color: "#0000FF", radius: 4}},
        {rect: {anchor: BottomLeft, size: 25}, Shape: {color: "#00FF00"}},
        {CanvasGroup: {alpha: 0.5}, children: [
            {rect: {anchor: TopRight, size: 50}, CanvasGroup: {alpha: 0.5}, Shape: }]},
        {active: false, Shape: },
        {Shape: {enabled: false}}])");
    // The last pixel inside the red square and, next, the first one outside. The inactive object
    // and the disabled shape would turn both white if they were drawn.
    EXPECT_EQ(screen.At(99, 99), kRedPixel);
    EXPECT_EQ(screen.At(100, 100), kBlackPixel);
    EXPECT_EQ(screen.At(40, 40), kBluePixel);
    EXPECT_EQ(screen.At(10, 10), kGreenPixel) << "joining the red one's batch would put it under the blue";
    // The nested groups give 0.5 * 0.5 = 0.25, and a quarter of white on black is 64.
    EXPECT_THAT(screen.At(190, 190), LooksLike(Pixel{64, 64, 64, 255}));
}

TEST_F(Drawing, PiecesThatDoNotOverlapShareADrawCall) {
    std::string rows;
    // Squares of 5 lie 10 apart, so none touch. Their radius alternates between 0 and 1, and only
    // gathering each kind across the others brings 20 pieces down to 2 draw calls.
    for (int i = 0; i < 20; ++i) {
        rows += fmt::format("{{rect: {{anchor: BottomLeft, size: 5, position: [{0}, {0}]}}, Shape: {{radius: {1}}}}},",
                            i * 10, i % 2);
    }
    Draw("[" + rows + "]");
    EXPECT_EQ(Renderer::Current().DrawCalls(), 2);
}

TEST_F(Drawing, ShapesAreRoundedHollowAndFilledClockwise) {
    // The radius is limited to half the side, which gives a circle of 100. The fill of 0.375
    // covers 135 degrees clockwise from the top: (190, 80) is at about 102 and filled, (110, 10)
    // at about 174 and not. The corner point is within the angle but outside the circle.
    Bitmap screen = Draw("[{name: Ring, Shape: {radius: 999, border: 20, fillAmount: 0.375}}]");
    EXPECT_EQ(screen.At(110, 190), kWhitePixel) << "just after the top";
    EXPECT_EQ(screen.At(190, 80), kWhitePixel) << "just after a quarter";
    EXPECT_EQ(screen.At(110, 10), kBlackPixel) << "beyond the fill";
    EXPECT_EQ(screen.At(90, 190), kBlackPixel) << "just before the top";
    EXPECT_EQ(screen.At(130, 130), kBlackPixel) << "the hole";
    EXPECT_EQ(screen.At(195, 195), kBlackPixel) << "the corner";

    // The outline and the plain middle are drawn apart, and no seam may show between them.
    Shape& shape = Driven.Get<Shape>("Ring");
    shape.SetFillAmount(1);
    shape.SetBorder(0);
    shape.SetRadius(30);
    shape.SetColor(kWhite.WithAlpha(0.5f));
    screen = Driven.Screenshot();
    // Half-transparent white gives 128 once. Parts that overlap would be brighter and a gap
    // darker. With radius 30 the diagonal enters the shape about 8.8 pixels from the corner, so 12
    // is inside and 3 is not.
    for (int i = 12; i < 188; ++i) ASSERT_THAT(screen.At(i, i), LooksLike(Pixel{128, 128, 128, 255})) << i;
    EXPECT_EQ(screen.At(3, 3), kBlackPixel);
}

TEST_F(Drawing, PicturesAreUprightAndShowTheirUvRectangle) {
    Draw("[{name: Picture, RawImage: }]");
    ShowQuadrantsIn("Picture");
    Bitmap screen = Driven.Screenshot();
    EXPECT_EQ(screen.At(50, 50), kRedPixel);
    EXPECT_EQ(screen.At(50, 150), kBluePixel);

    // The right half of the picture is stretched over the whole screen, so the left sample points
    // now show its right-hand colours.
    Driven.Get<RawImage>("Picture").SetUvRect({{0.5f, 0}, {0.5f, 1}});
    screen = Driven.Screenshot();
    EXPECT_EQ(screen.At(50, 50), kGreenPixel);
    EXPECT_EQ(screen.At(50, 150), kWhitePixel);
}

TEST_F(Drawing, MasksNestTurnAndRound) {
    Draw(R"([
        {rect: {anchor: FillLeft, size: [120, 0]}, Mask: , children: [
            {rect: {size: 100, position: [40, 0], rotation: [0, 0, 45]}, Mask: , children: [
                {name: Large, rect: {size: 400, rotation: [0, 0, -45]}, RawImage: }]}]},
        {rect: {anchor: TopRight, size: 60}, Mask: {radius: 30}, children: [{rect: {size: 90}, Shape: }]}])");
    ShowQuadrantsIn("Large");
    // The inner mask is a diamond around (100, 100) that reaches 70.7 along each axis. Point (45,
    // 95) is 55 + 5 = 60 away and inside, while (55, 55) is 90 away and outside. Point (125, 95)
    // is within the diamond but beyond the outer mask, which ends at 120. The picture is turned
    // back by 45 degrees and so stays upright.
    const Bitmap screen = Driven.Screenshot();
    EXPECT_EQ(screen.At(45, 95), kRedPixel) << "in the left tip of the diamond";
    EXPECT_EQ(screen.At(110, 50), kGreenPixel) << "cutting must not shift the picture";
    EXPECT_EQ(screen.At(55, 55), kBlackPixel) << "where the unturned square would be";
    EXPECT_EQ(screen.At(125, 95), kBlackPixel) << "beyond the outer mask";
    EXPECT_EQ(screen.At(170, 170), kWhitePixel);
    EXPECT_EQ(screen.At(143, 197), kBlackPixel) << "the rounded corner";
}

TEST_F(Drawing, ACanvasInTheWorldIsDrawnWherePointersFindIt) {
    Driven.Build(R"(
        children:
          - {transform: {position: [0, 300, -300], rotation: [45, 0, 0]}, Camera: {main: true, background: "#202020"}}
          - {name: Print, rect: {size: 300, rotation: [90, 0, 0]}, Canvas: , RawImage: })");
    ShowQuadrantsIn("Print");
    const Bitmap screen = Driven.Screenshot();
    // A share runs from 0 to 1 across the rectangle, so 1.1 lies beyond its edge and shows the
    // background.
    const auto seen = [&](Vector2 share) {
        const Vector2Int pixel = Driven.PointOn("Print", share);
        return screen.At(pixel.x, pixel.y);
    };
    EXPECT_EQ(seen({0.45f, 0.45f}), kRedPixel);
    EXPECT_EQ(seen({0.55f, 0.55f}), kWhitePixel);
    EXPECT_EQ(seen({0.05f, 0.95f}), kBluePixel);
    EXPECT_THAT(seen({0.5f, 1.1f}), LooksLike(Pixel{32, 32, 32, 255}));
    EXPECT_GT(Driven.PointOn("Print", {0.5f, 1}).y, 100) << "its top lies towards +z, away from the camera";

    // The way back from the screen: (0.25 - 0.5) * 300 = -75 and (0.75 - 0.5) * 300 = 75, measured
    // from the centre.
    const auto local = ScreenToLocal(Driven.Find("Print").GetRect(), Driven.PointOn("Print", {0.25f, 0.75f}));
    EXPECT_THAT(local, testing::Optional(IsNear(Vector2(-75, 75))));
}

TEST_F(Drawing, AnOrthographicCameraFramesItsLayerIntoATexture) {
    Driven.Build(R"(
        layer: 8
        children:
          - {name: Lens, transform: {position: [0, -16, -10]}, Camera: {enabled: false, orthographicSize: 16, layers: 8}}
          - {name: Picture, rect: {size: 64}, Canvas: , RawImage: {color: ["#FFFFFF", 0.5]}})");
    // Large enough to fill the view, but not on layer 8, so the camera must leave it out and the
    // space beside the picture stays transparent.
    Driven.Build("{rect: {size: 500}, Canvas: , Shape: }");
    ShowQuadrantsIn("Picture");

    auto& camera = Driven.Get<Camera>("Lens");
    // A size of 16 is half the view height, so 32 units fall on 32 rows, one per pixel. The
    // picture spans columns 32 to 95, and as the camera sits 16 below its centre, only the lower
    // half is seen. Its colours come back at full strength, with the 0.5 in alpha alone.
    camera.Target = std::make_shared<RenderTexture>(Vector2Int(128, 32));
    Renderer::Current().Render(camera);
    const Bitmap result = camera.Target->ReadPixels();
    EXPECT_EQ(result.At(31, 16).A, 0);
    EXPECT_THAT(result.At(63, 31), LooksLike(Pixel{255, 0, 0, 128}));
    EXPECT_THAT(result.At(64, 0), LooksLike(Pixel{0, 255, 0, 128}));
}

TEST_F(Drawing, AnUnreadableTextureComesBackExactlyThroughARenderTexture) {
    Bitmap pixels = Quadrants(6);
    // Any blending or scaling by so low an alpha would lose the colour, so equality shows a plain
    // copy.
    pixels.At(1, 4) = {200, 100, 50, 3};
    const auto texture = std::make_shared<Texture>(pixels, TextureOptions{.Readable = false});
    EXPECT_THROW(texture->Pixels(), std::logic_error);

    RenderTexture copy(texture->Size());
    copy.CopyFrom(texture);
    EXPECT_EQ(copy.ReadPixels(), pixels);

    RenderTexture small({1, 1});
    small.CopyFrom(std::make_shared<Texture>(Quadrants(64), TextureOptions{.Filter = FilterMode::Trilinear}));
    // Shrunk to one pixel, the four quadrants are averaged: each channel is full in two of them,
    // which gives 128.
    EXPECT_THAT(small.ReadPixels().At(0, 0), LooksLike(Pixel{128, 128, 128, 255}));
    EXPECT_THROW(RenderTexture({0, 5}), std::invalid_argument);
    EXPECT_THROW(RenderTexture({1 << 20, 5}), std::invalid_argument);
}

}  // namespace
}  // namespace kestu::test
