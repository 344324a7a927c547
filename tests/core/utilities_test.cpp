/*
 * Checks the helpers for dates, texts, lists, rectangles and textures, mostly through tables of
 * inputs and expected results placed at the limits where the answer changes. The texture tests
 * start from textures whose pixels cannot be read directly, and read the pixels of the results
 * instead. Several checks compare pointers, because a helper with nothing to do hands back the
 * texture it was given.
 */
#include "core/utilities/utilities.h"

#include "content/api/scene_data.h"
#include "core/components/scale_by_rotation.h"
#include "core/utilities/texture_utilities.h"
#include "core/utilities/ui_extension.h"
#include "engine/image/codec.h"
#include "support/engine_test.h"
#include "support/pixels.h"

namespace kestu::test {
namespace {

using namespace core;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::Pair;

using CoreUtilities = EngineTest;

TEST_F(CoreUtilities, DatesReadAsPeopleSayThem) {
    using std::chrono::days;
    // Minutes and hours are cut off, so 119 seconds are still 1 minute. From a week on, counts are
    // rounded up: 30 days / 7 = 4.3 gives 5 weeks, 364 / 30 = 12.1 gives 13 months and 366 / 365
    // gives 2 years. Times less than a day ahead count as just now, while a whole day ahead has no
    // text.
    const std::pair<std::chrono::seconds, const char*> cases[] = {
        {-23h, "just now"},           {59s, "just now"},
        {60s, "1 minute ago"},        {119s, "1 minute ago"},
        {120s, "2 minutes ago"},      {3599s, "59 minutes ago"},
        {1h, "1 hour ago"},           {2h, "2 hours ago"},
        {24h, "yesterday"},           {48h, "2 days ago"},
        {days(7), "1 weeks ago"},     {days(30), "5 weeks ago"},
        {days(31), "2 months ago"},   {days(364), "13 months ago"},
        {days(365), "1 year(s) ago"}, {days(366), "2 year(s) ago"},
    };
    for (const auto& [ago, text] : cases) EXPECT_EQ(Utilities::GetPrettyDate(CurrentDateTime() - ago), text);
    EXPECT_EQ(Utilities::GetPrettyDate(CurrentDateTime() + 24h), std::nullopt);
}

TEST_F(CoreUtilities, TextsAreSplitAndDigested) {
    // A value ends at a second equals sign, a key without one gets an empty value, and percent
    // codes stay as they are. Text without a question mark is read as a query from its start, and
    // a repeated key throws.
    EXPECT_THAT(Utilities::ParseQueryString("https://a/b?x=1=2&y&z=%20"),
                ElementsAre(Pair("x", "1"), Pair("y", ""), Pair("z", "%20")));
    EXPECT_THAT(Utilities::ParseQueryString("a=b"), ElementsAre(Pair("a", "b")));
    EXPECT_TRUE(Utilities::ParseQueryString("https://a/?").empty());
    EXPECT_THROW(Utilities::ParseQueryString("?a=1&a=2"), std::invalid_argument);

    // A run of capitals stays together except for its last one, which starts the next word, as in
    // AR Window. The umlaut counts as a capital letter, so the split cannot look at single bytes.
    const std::pair<const char*, const char*> names[] = {
        {"InOutQuad", "In Out Quad"}, {"ARWindow", "AR Window"}, {"größeÄndern2", "größe Ändern 2"}, {"", ""}};
    for (const auto& [name, split] : names) EXPECT_EQ(Utilities::SplitCamelCase(name), split);
    // Unlike SplitCamelCase, this puts a space before the first capital too.
    EXPECT_EQ(Utilities::ToFormattedText(content::TransitionType::FadeTo), " Fade To");
    EXPECT_EQ(Utilities::CalculateMD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(CoreUtilities, HalvesRoundToEvenAndListsMove) {
    EXPECT_EQ(UIExtension::Snap(Vector2(0.5f, 1.5f)), Vector2(0, 2));
    // Both inputs are exact in binary and so are true ties: 12.5 tenths go to 12 and -27.5 tenths
    // to -28.
    EXPECT_EQ(Utilities::Round(Vector2(1.25f, -2.75f), 1), Vector2(1.2f, -2.8f));

    std::vector list{1, 2, 3};
    Utilities::Move(list, 0, 2);
    // Index 3 is past the end. The list is compared only after this call, which shows that a
    // failed move changes nothing.
    EXPECT_THROW(Utilities::Move(list, 0, 3), std::out_of_range);
    EXPECT_THAT(list, ElementsAre(2, 3, 1));
}

TEST_F(CoreUtilities, ATurnedRectangleHasItsBoundingSize) {
    // The centre is at the origin, so it has to stay there at any angle. For 30 degrees the width
    // is 40 * 0.866 + 20 * 0.5 = 44.64 and the height 40 * 0.5 + 20 * 0.866 = 37.32.
    const Rect rect{{-20, -10}, {40, 20}};
    const std::pair<float, Vector2> cases[] = {{0, {40, 20}},   {180, {40, 20}},        {90, {20, 40}},
                                               {-90, {20, 40}}, {30, {44.64f, 37.32f}}, {-30, {44.64f, 37.32f}}};
    for (const auto& [degrees, size] : cases) {
        EXPECT_THAT(UIExtension::RotateRect(rect, degrees).Size, IsNear(size)) << degrees;
        EXPECT_THAT(UIExtension::RotateRect(rect, degrees).Center(), IsNear(Vector2())) << degrees;
    }

    SceneObject& object = MemoryFiles().Build("rect: {size: [40, 30]}");
    object.AddComponent<ScaleByRotation>().SetRotation(90);
    // The factor is the longer side over the shorter, 40 / 30.
    EXPECT_THAT(object.GetRect().LocalScale(), IsNear(Vector3(4.f / 3)));

    // Taken while the scale is in force: moving the pivot must shift the position by a scaled
    // amount to keep the corners in place.
    const Vector3 corner = object.GetRect().WorldCorners()[0];
    Utilities::SetPivot(object.GetRect(), {0, 1});
    EXPECT_THAT(object.GetRect().WorldCorners()[0], IsNear(corner));
}

class Textures : public testing::Test {
protected:
    static auto Unreadable(Bitmap pixels) {
        return std::make_shared<Texture>(std::move(pixels), TextureOptions{.Readable = false});
    }

    Driver App{{.Scene = ""}};
};

TEST_F(Textures, ClampingKeepsProportionsAndWhatFits) {
    // The longer side becomes 64 and the other follows: 100 * 64 / 300 = 21.3 gives 21. For 1000 x
    // 1 it would be 0.064, which is raised to one pixel.
    const std::pair<Vector2Int, Vector2Int> cases[] = {
        {{200, 100}, {64, 32}}, {{100, 300}, {21, 64}}, {{1000, 1}, {64, 1}}};
    for (const auto& [size, clamped] : cases)
        EXPECT_EQ(TextureUtilities::TextureClamp(Unreadable({size.x, size.y}), 64)->Size(), clamped);

    const auto fitting = Unreadable(Quadrants(64));
    EXPECT_EQ(TextureUtilities::TextureClamp(fitting, 64), fitting);
    const auto small = TextureUtilities::TextureClamp(fitting, 16);
    EXPECT_EQ(small->Pixels().At(2, 13), kBluePixel);
    EXPECT_EQ(TextureUtilities::GetReadableTexture(small), small);
}

TEST_F(Textures, TurningAndCroppingCopyPixels) {
    Bitmap pixels(4, 2, kBlackPixel);
    pixels.At(0, 0) = kRedPixel;
    pixels.At(1, 0) = kGreenPixel;
    const auto source = Unreadable(pixels);
    const auto turned = TextureUtilities::TextureRotate(source, true);
    // A 4 x 2 picture becomes 2 x 4, and its corner (0, 0) moves to (0, 3). Turning it back must
    // restore every pixel.
    EXPECT_EQ(turned->Pixels().At(0, 3), kRedPixel);
    EXPECT_EQ(TextureUtilities::TextureRotate(turned, false)->Pixels(), pixels);

    // The crop is centred and its offset rounded down: (4 - 1) / 2 gives column 1 and (2 - 1) / 2
    // row 0, the green pixel. Sizes that are too large, zero or not a number return the source
    // itself.
    EXPECT_EQ(TextureUtilities::CropTexture(source, {1, 1})->Pixels(), Bitmap(1, 1, kGreenPixel));
    for (const Vector2& size : {Vector2(5, 1), Vector2(0, 1), Vector2(NAN, 1)})
        EXPECT_EQ(TextureUtilities::CropTexture(source, size), source);
}

TEST_F(Textures, AThumbnailIsTheCentreSquareInBase64) {
    Bitmap wide(300, 100, kRedPixel);
    // Only the middle 100 of 300 columns are blue, so any red taken in from the sides would change
    // the encoded text.
    for (int y = 0; y < 100; ++y) std::ranges::fill(wide.Row(y).subspan(100, 100), kBluePixel);
    const std::string thumbnail = TextureUtilities::CreateBase64Thumbnail(Unreadable(wide), 32);
    EXPECT_EQ(thumbnail, TextureUtilities::ConvertToBase64String(Unreadable({32, 32, kBluePixel})));
    // A JPEG starts with the bytes FF D8 FF, which become /9j/ in Base64. Padding may stand only
    // in the last group of four.
    EXPECT_THAT(thumbnail, testing::MatchesRegex("/9j/([A-Za-z0-9+/]{4})*([A-Za-z0-9+/=]{4})"));
    // A JPEG has no alpha: what is transparent shows the paper that it would be printed on.
    EXPECT_EQ(TextureUtilities::ConvertToBase64String(Unreadable({8, 8, {0, 0, 0, 0}})),
              TextureUtilities::ConvertToBase64String(Unreadable({8, 8, kWhitePixel})));
}

}  // namespace

}  // namespace kestu::test
