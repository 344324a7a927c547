/*
 * Draws a single letter or icon over a white shape that fills a small screen, then probes a few
 * pixels where strokes and gaps must lie.
 */
#include "engine/canvas/label.h"

#include "support/driver.h"
#include "support/pixels.h"

namespace kestu::test {
namespace {

TEST(Label, DrawsGlyphsThatAreAddedToTheAtlasLater) {
    Driver driver({.Scene = "", .Size = {100, 100}});
    driver.Build("{Canvas: {mode: Screen}, Shape: , children: [{Label: {text: O, size: 100, alignment: Midline}}]}");
    EXPECT_EQ(driver.Screenshot().At(50, 50), kWhitePixel);
    // No earlier frame needed an I, so its glyph has to join the atlas after the first screenshot
    // was drawn.
    driver.Get<Label>("Label").SetText("I");
    const Bitmap screen = driver.Screenshot();
    EXPECT_EQ(screen.At(50, 50), kBlackPixel);
    EXPECT_EQ(screen.At(40, 50), kWhitePixel);
}

TEST(Icon, IsDrawnByNameAndAnUnknownOneFailsTheLoad) {
    Driver driver({.Scene = "", .Size = {96, 96}});
    driver.Build("{Canvas: {mode: Screen}, Shape: , children: [{Icon: {icon: add}}]}");
    const Bitmap screen = driver.Screenshot();
    // The plus covers (48, 24) with its upright and (24, 48) with its crossbar, while (40, 40)
    // lies in a gap between the arms.
    EXPECT_EQ(screen.At(48, 24), kBlackPixel);
    EXPECT_EQ(screen.At(24, 48), kBlackPixel);
    EXPECT_EQ(screen.At(40, 40), kWhitePixel);
    EXPECT_THAT([&] { driver.Build("name: Wrong\nIcon: {icon: add_nothing}"); },
                testing::ThrowsMessage<std::runtime_error>(testing::ContainsRegex(":2.*add_nothing")));
}

}  // namespace
}  // namespace kestu::test
