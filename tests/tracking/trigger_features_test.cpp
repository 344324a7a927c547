/*
 * Checks how a picture is rated, whether its features still work once stored as bytes and read
 * back, and which bytes are refused. Generated disc pictures serve as good prints, and several of
 * the poor ones are such a print with one quality spoilt.
 */
#include "tracking/trigger_features.h"

#include <gtest/gtest.h>

#include "tracking/scenery.h"
#include "tracking/trigger_index.h"

namespace kestu::tracking {
namespace {

Image Tiled(const Image& tile, int across, int down) {
    Image image(tile.Width() * across, tile.Height() * down);
    // Taking the row modulo the tile's height repeats the tile downwards; within a row, copy i
    // starts at byte i * row.size().
    for (int y = 0; y < image.Height(); ++y) {
        const auto row = tile.Row(y % tile.Height());
        for (int i = 0; i < across; ++i) std::ranges::copy(row, &image.Row(y)[i * row.size()]);
    }
    return image;
}

int RatingOf(const Image& picture) {
    return TriggerFeatures::Extract(picture).Rating();
}

TEST(TriggerFeaturesTest, RatesByDetailThatIsSpreadClearAndUnique) {
    Image faint = Discs(1), oneCorner = Discs(1), transparent = Discs(1), chequered(320, 240);
    for (std::size_t i = 0; i < faint.Bytes().size(); ++i) {
        const bool alpha = i % Image::kChannels == 3;
        if (alpha) transparent.Bytes()[i] = 0;
        // Squeezes colours from 0..255 into 120..130, as 255 / 24 is 10 in whole numbers.
        if (!alpha) faint.Bytes()[i] = 120 + faint.Bytes()[i] / 24;
    }
    // The two rectangles overlap and leave just the 100 x 100 corner at the origin uncovered.
    FillRect(oneCorner, 100, 0, 300, 300, 255);
    FillRect(oneCorner, 0, 100, 400, 200, 255);
    // Adding i / 8 shifts the pattern by one square per row: square 0 is black, while square 8
    // below it gets (8 + 1) % 2 * 255 = 255.
    for (int i = 0; i < 48; ++i) FillRect(chequered, i % 8 * 40, i / 8 * 40, 40, 40, (i + i / 8) % 2 * 255);

    EXPECT_GE(RatingOf(Discs(1)), 4);
    EXPECT_EQ(RatingOf(Image(400, 300)), 0);
    EXPECT_EQ(RatingOf(transparent), 0);
    EXPECT_LE(RatingOf(faint), 2);
    EXPECT_LE(RatingOf(oneCorner), 2);
    EXPECT_LE(RatingOf(chequered), 2);
    EXPECT_LE(RatingOf(Tiled(Discs(1, 130, 130), 3, 2)), 2);
    EXPECT_THROW(RatingOf(Image(1, 1)), UnusablePicture);
}

TEST(TriggerFeaturesTest, WorksTheSameAfterBeingStored) {
    const auto features = TriggerFeatures::Extract(Discs(1));
    const auto restored = TriggerFeatures::Deserialise(features.Serialise());

    EXPECT_EQ(restored.Rating(), features.Rating());
    // Equal ratings would not show that the restored features still recognise a print, so they
    // also have to answer a query.
    TriggerIndex index;
    index.Add("restored", restored);
    EXPECT_EQ(index.Query(Film(SimulatedDesk(Discs(1)), {.Heading = 40, .Tilt = 55})), "restored");
}

TEST(TriggerFeaturesTest, RefusesDamagedBytes) {
    const std::string good = TriggerFeatures::Extract(Discs(1, 100, 80)).Serialise();
    // Covers no bytes, foreign bytes, one byte too few and one too many; flipping a single bit
    // then gives copies of the right length that differ in one byte.
    std::vector<std::string> damaged{"", "not features at all, but long enough", good.substr(0, good.size() - 1),
                                     good + '\0'};
    // Every byte of the header, then a few of each part.
    for (std::size_t at = 0; at < good.size(); at += at < 24 ? 1 : good.size() / 10)
        damaged.emplace_back(good)[at] ^= 0x40;

    for (const std::string& bytes : damaged) EXPECT_THROW(TriggerFeatures::Deserialise(bytes), CorruptFeatures);
}

}  // namespace
}  // namespace kestu::tracking
