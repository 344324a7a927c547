/*
 * Exercises three croppers and a cropping mask in small scenes written inline, calling their
 * methods directly where no button or slider is needed. The helpers of the fixture find the object
 * called Selection, so they work once Show has built a scene that has one. Crops are mostly judged
 * against the screen: whatever the selection frames there must come out in the texture, also when
 * the picture is turned.
 */
#include "screens/cropping/earlier/image_crop_controller.h"
#include "screens/cropping/earlier/image_cropper.h"
#include "screens/cropping/earlier/image_cropping_controller.h"
#include "support/file_dialog.h"
#include "support/page_test.h"
#include "support/pixels.h"

namespace kestu::test {
namespace {

using namespace screens;

class EarlierCroppers : public PageTest {
protected:
    RectTransform& Selection() const { return Driven.Find("Selection").GetRect(); }

    /// On the picture's green quarter, however that is turned; and a little on the white one.
    void SelectTheBottomRight() const {
        // On a picture 200 wide this gives a selection of 60 around (50, -10) from the middle. It
        // reaches from 20 to 80 across and from -40 to 20 upwards, so its lower two thirds are
        // green and the rest white.
        const Vector2 picture = Selection().Owner().Parent()->GetRect().Size();
        Selection().SetSize(picture * 0.3f);
        Selection().SetLocalPosition({picture * Vector2(0.25f, -0.05f), 0});
    }

    /// Compares the crop with what the screen shows in the selection.
    void ExpectToShowTheSelection(const Texture& crop) {
        const Bitmap screen = Driven.Screenshot();
        const Rect shown = BoundsOf("Selection");
        // One point near each corner. With the selection above, the lower ones fall on green and
        // the upper ones on white, so a crop that is upside down does not match.
        for (const Vector2& share : {Vector2(0.1f), Vector2(0.1f, 0.9f), Vector2(0.9f), Vector2(0.9f, 0.1f)}) {
            const Vector2Int onScreen = shown.At(share), inCrop = share * Vector2(crop.Size());
            EXPECT_THAT(crop.Pixels().At(inCrop.x, inCrop.y), LooksLike(screen.At(onScreen.x, onScreen.y)))
                << share.x << ", " << share.y;
        }
    }

    // Created with Readable off, so the croppers have to manage without a source that was asked to
    // keep its pixels readable.
    std::shared_ptr<Texture> Picture = std::make_shared<Texture>(Quadrants(400), TextureOptions{.Readable = false});
};

TEST_F(EarlierCroppers, ImageCropperCutsTheSelectionOutOfTheTurnedPicture) {
    Show(R"(
      [{name: Workspace, rect: {size: 1},
        ImageCropper: {cropWorkspace: self, cropArea: Area, cropBounds: Bounds, cropSelection: Selection,
                       cropSourceImage: Area, previewOutput: Result, previewOutput2: Padded},
        children: [{name: Area, rect: {size: 1}, RawImage: ,
                    children: [{name: Bounds, rect: {size: 1}}, {name: Selection, rect: {size: 50}, Transformable: }]}]},
       {name: Result, active: false, RawImage: }, {name: Padded, active: false, RawImage: },
       {name: Pick, rect: {anchor: BottomLeft, size: 8}, Shape: , Button: {onClick: Workspace.SelectImageFromGallery}}])");
    auto& cropper = Driven.Get<ImageCropper>("Workspace");
    // Both are references to the pointers that the images hold. Copies would stay null, and the
    // wait for the padded picture below would not end.
    const auto& result = Driven.Get<RawImage>("Result").GetTexture();
    const auto& padded = Driven.Get<RawImage>("Padded").GetTexture();
    EXPECT_EQ(cropper.GetCroppedTexture(), nullptr);

    const TemporaryFolder files;
    PickFile(Driven, "Pick", Saved(Bitmap(300, 400, kRedPixel), files / "a.png"));
    Driven.WaitUntil([&] { return padded != nullptr; });
    // The padded picture is five thirds of the original: 300 becomes 500, and 400 becomes 666
    // after rounding down. That leaves (500 - 300) / 2 = 100 at the sides and (666 - 400) / 2 =
    // 133 below, so the pixel at (100, 133) is the first of the picture and its neighbours before
    // it are blank.
    EXPECT_EQ(padded->Size(), Vector2Int(500, 666));
    EXPECT_EQ(padded->Pixels().At(100, 133), kRedPixel);
    EXPECT_EQ(padded->Pixels().At(99, 133), Pixel());
    EXPECT_EQ(padded->Pixels().At(100, 132), Pixel());

    cropper.SetImage(Picture);
    SelectTheBottomRight();
    cropper.Crop();
    // Three tenths of the 400 pixels, give or take one for rounding.
    EXPECT_NEAR(result->Width(), 120, 1);
    ExpectToShowTheSelection(*result);
    for (const float angle : {0.f, 90.f, -135.f}) {
        SCOPED_TRACE(angle);
        cropper.SetRotation(angle);
        // The selection is left alone between the turns, so each capture has to take the new angle
        // into account by itself.
        cropper.Capture();
        ExpectToShowTheSelection(*result);
    }

    cropper.ResetCropping();
    Selection().SetLocalPosition({60, 60, 0});
    // A selection that sticks out is not cut down to the picture: the first pixel of the crop lies
    // on it, the last one beyond it and stays blank. The same holds below, where the selection is
    // enlarged on all sides.
    cropper.Crop();
    EXPECT_EQ(result->Pixels().Pixels().front(), kWhitePixel);
    EXPECT_EQ(result->Pixels().Pixels().back(), Pixel()) << "beyond the picture";
    Selection().SetSize(Vector2(500));
    cropper.Capture();
    EXPECT_EQ(result->Pixels().Pixels().back(), Pixel());
}

TEST_F(EarlierCroppers, ImageCropControllerCutsTheSelectionAndKeepsItsMaskOnThePicture) {
    Show(R"(
      [{name: Workspace, active: false, rect: {size: [163, 218]},
        ImageCropController: {workspace: self, container: Container, target: Target, cropSelection: Selection,
                              sourceImageField: Target, maskTransform: Window, maskImageTransform: Copy,
                              maskImageField: Copy, rotationSlider: Turn},
        children: [{name: Turn, Slider: {min: -180, max: 180, onValueChanged: Workspace.SetRotation}},
          {name: Container, rect: {size: 1}, children: [{name: Target, rect: {size: 1}, RawImage: {color: "#404040"},
            children: [{name: Window, rect: {size: 1}, Mask: , children: [{name: Copy, rect: {size: 1}, RawImage: }]},
                       {name: Selection, rect: {size: [20, 10]}, Transformable: }]}]}]}])");
    auto& cropper = Driven.Get<ImageCropController>("Workspace");
    // Set while the workspace is still inactive; limits and sizes are checked after it has been
    // activated and stepped once.
    cropper.SetImage(std::make_shared<Texture>(Bitmap(400, 400, kRedPixel)), {{480, 10}, {}, true});
    Driven.Find("Workspace").SetActive(true);
    Driven.Step();
    // The 10 asked for vertically is raised to 64. The selection keeps the 2:1 shape of its 20 x
    // 10 in the scene when it grows to 200 x 100.
    EXPECT_EQ(Driven.Get<ui::Transformable>("Selection").Constraints().minSize, Vector2(242, 64));
    EXPECT_EQ(Selection().Size(), Vector2(200, 100));
    EXPECT_EQ(cropper.GetCroppedTexture()->Pixels().At(200, 100), kRedPixel);

    cropper.SetImage(Picture);
    Driven.Step();
    // This picture came without limits, and the selection is square again, so nothing of the
    // previous shape is carried over.
    EXPECT_EQ(Selection().Size(), Vector2(200));
    SelectTheBottomRight();
    for (const float angle : {0.f, 90.f, -150.f}) {
        SCOPED_TRACE(angle);
        // The scene connects the slider to SetRotation, so this turns the picture. There is no
        // separate call to crop: GetCroppedTexture has to give the crop for the present angle.
        Driven.Get<Slider>("Turn").SetValue(angle);
        ExpectToShowTheSelection(*cropper.GetCroppedTexture());
    }
    cropper.Clear();
    EXPECT_EQ(cropper.GetCroppedTexture(), nullptr);
}

TEST_F(EarlierCroppers, ImageCroppingControllerFramesThePictureWithoutCuttingIt) {
    Show(R"(
      [{name: Field, use: /templates/image_field, with: {sizing: Contain}}, {name: Placeholder},
       {name: Bounds, ImageCroppingController: {imageField: Field, placeholder: Placeholder, croppingBounds: self,
                                                croppingHandle: Selection, maskTransform: Window, maskImage: Copy},
        children: [{name: Window, rect: {size: 1}, Mask: , children: [{name: Copy, rect: {size: 1}, RawImage: }]},
                   {name: Selection, rect: {size: 1}, Shape: {color: $clear}, Transformable: }]}])");
    auto& cropper = Driven.Get<ImageCroppingController>("Bounds");
    cropper.SetTexture(Picture);
    EXPECT_FALSE(Driven.Find("Placeholder").IsActive());
    EXPECT_EQ(Driven.Get<ui::Transformable>("Selection").Constraints().minSize, Vector2(150));

    cropper.EnableCropping(true);
    cropper.ResetCropping();
    // Set on the rectangle itself, which is why it can go below the limit of 150.
    Selection().SetSize(Vector2(100));
    // The mask follows a selected rectangle, so this comes before the move that it has to show.
    Driven.Get<ui::Transformable>("Selection").SetIsSelected(true);
    Selection().SetLocalPosition({50, -50, 0});
    Driven.Wait(1);
    // In shares of the picture, which is 200 wide here: 100 is half of it, and a middle at (50,
    // -50) puts the left side at 0.5 and the lower one at 0.
    EXPECT_THAT(cropper.GetCroppedRect(), Covers(0.5, 0, 0.5, 0.5));
    // The selection's upper left corner is at (100, 100). Five pixels inside it the picture has
    // its full colour; five to the left of it the red is dimmed to a quarter, 64 of 255.
    EXPECT_THAT(Driven.Screenshot().At(105, 95), LooksLike(kGreenPixel));
    EXPECT_THAT(Driven.Screenshot().At(95, 95), LooksLike(Pixel{64, 0, 0, 255}));

    cropper.CropTexture();
    // Cropping here leaves the texture whole, so the frame has to be taken from GetCroppedRect.
    EXPECT_TRUE(cropper.GetCroppedTexture()->Pixels() == Quadrants(400));
    cropper.Clear();
    EXPECT_TRUE(Driven.Find("Placeholder").IsActive());
}

TEST_F(EarlierCroppers, ACroppingMaskFollowsOnlyASelectedRectangleAndLeavesItsImageInPlace) {
    Show(R"([{name: Window, rect: {size: 10}, CroppingMask: {croppingTransformable: Selection, imageTransform: Copy},
              children: [{name: Copy, rect: {size: 200}}]},
             {name: Selection, rect: {size: 40, position: [30, 0], rotation: [0, 0, 90]}, Transformable: }])");
    EXPECT_THAT(BoundsOf("Window"), Covers(95, 95, 10, 10));
    Driven.Get<ui::Transformable>("Selection").SetIsSelected(true);
    Driven.Step();
    // The selection's middle is at (130, 100). Its lower left corner, (-20, -20) from there,
    // becomes (20, -20) after the quarter turn and ends at (150, 80).
    EXPECT_THAT(Driven.PointOn("Window", {0, 0}), IsNear(Vector2(150, 80)));
    // The image is a child of the window that has just moved, grown and turned, so the mask has to
    // undo all of that for it.
    EXPECT_THAT(BoundsOf("Copy"), Covers(0, 0, 200, 200));
}

}  // namespace

}  // namespace kestu::test
