/*
 * Checks how an image field scales its picture and which of several requests it ends up showing.
 * Field builds one over a black shape in the corner of an empty app, and the stub server decides
 * when and how each download is answered.
 */
#include <gmock/gmock.h>

#include "engine/graphics/texture.h"
#include "engine/image/codec.h"
#include "screens/images/image_field_controller.h"
#include "support/driver.h"
#include "support/pixels.h"
#include "support/stub_server.h"

namespace kestu::test {
namespace {

class ImageField : public testing::Test {
protected:
    /// 100 x 100, in the corner.
    screens::ImageFieldController& Field(std::string_view sizing) {
        // The text goes through fmt, so doubled braces stand for single ones and the lone pair
        // takes the sizing.
        const auto yaml = R"(
Canvas: {{mode: Screen}}
Shape: {{color: "#000000"}}
children: [{{use: /templates/image_field, with: {{sizing: {}}}, rect: {{anchor: BottomLeft, size: 100}}}}])";
        return *App.Build(fmt::format(fmt::runtime(yaml), sizing))
                    .GetComponentInChildren<screens::ImageFieldController>();
    }

    static std::shared_ptr<Texture> Plain(int width, int height) {
        return std::make_shared<Texture>(Bitmap(width, height, kRedPixel));
    }

    StubServer Server;
    Driver App{{.Scene = ""}};
};

TEST_F(ImageField, CoversOrFitsItsContainerWhateverSizeThatComesToHave) {
    auto& cover = Field("Cover");
    const auto uv = [&] { return cover.Owner().GetComponentInChildren<RawImage>()->UvRect(); };
    cover.SetTexture(Plain(200, 100));
    // A 2:1 picture covering a square shows the middle half of its width. In the 4:1 container
    // below it shows all of its width and the middle half of its height, without the texture being
    // set again.
    EXPECT_EQ(uv(), (Rect{{0.25f, 0}, {0.5f, 1}}));
    cover.GetRect().SetSize({400, 100});
    EXPECT_EQ(uv(), (Rect{{0, 0.25f}, {1, 0.5f}}));

    auto &contain = Field("Contain"), &stretch = Field("None");
    contain.SetTexture(Plain(200, 100));
    stretch.SetTexture(Plain(200, 100));
    App.Step();
    EXPECT_THAT(contain.ImageRectTransform().Size(), IsNear(Vector2(100, 50)));
    EXPECT_THAT(stretch.ImageRectTransform().Size(), IsNear(Vector2(100, 100)));
}

TEST_F(ImageField, ShowsWhatWasAskedForLast) {
    auto& field = Field("Cover");
    int loaded = 0;
    field.OnImageLoaded.Add(nullptr, [&] { ++loaded; });
    // Waits a second first, so that a late answer or a fade has had its effect before the pixel is
    // read.
    const auto shown = [&] {
        App.Wait(1);
        return App.Screenshot().At(50, 50);
    };

    Server.Stall("/red");
    Server.Answer("/green", EncodePng(Bitmap(4, 4, kGreenPixel)));
    field.LoadTexture(Server.Url("/red"));
    field.LoadTexture(Server.Url("/green"));
    App.WaitUntil([&] { return loaded == 1; });
    // Red was asked for first but is answered after green has been shown; it must not replace it.
    Server.Answer("/red", EncodePng(Bitmap(4, 4, kRedPixel)));
    EXPECT_THAT(shown(), LooksLike(kGreenPixel));

    field.LoadTexture(Server.Url("/red"));
    field.LoadTexture("");
    EXPECT_THAT(shown(), LooksLike(kBlackPixel));
    EXPECT_TRUE(field.GetTexture());
    field.LoadTexture(Server.Url("/missing"));
    App.WaitUntil([&] { return !field.GetTexture(); });
    // Neither the overtaken requests nor the failed one count as loaded, which leaves green alone.
    EXPECT_EQ(loaded, 1);

    field.SetTexture(Plain(1, 1));
    // Follows at once, while the picture set above is still fading in.
    field.Clear();
    EXPECT_THAT(shown(), LooksLike(kBlackPixel)) << "the fade-in must not go on";
}

}  // namespace

}  // namespace kestu::test
