/*
 * Sends bitmaps through the encoders and back, and decodes stored files, to pin down what survives
 * and what is refused. Row 0 of a bitmap is the bottom one, so the expected corners are upside
 * down against the picture as seen. PNG is compared exactly, JPEG only by look.
 */
#include "engine/image/codec.h"

#include "support/driver.h"
#include "support/pixels.h"

namespace kestu::test {
namespace {

TEST(Codec, PngKeepsEveryPixelAndJpegTheirLook) {
    Bitmap picture = Quadrants(64);
    const Bitmap jpeg = DecodeImage(EncodeJpeg(picture, 95));
    EXPECT_THAT(jpeg.At(8, 8), LooksLike(kRedPixel));
    EXPECT_THAT(jpeg.At(8, 56), LooksLike(kBluePixel));

    // Four different values reveal swapped channels, and the low alpha reveals colour lost near
    // transparency.
    picture.At(3, 5) = {1, 2, 3, 4};
    EXPECT_EQ(DecodeImage(EncodePng(picture)), picture);
}

TEST(Codec, AFileFromElsewhereHasItsFirstRowOnTop) {
    // One pixel wide and two high, in a palette: red over blue.
    const Bitmap picture = LoadImage(TestDataFolders().front() / "red_over_blue.png");
    EXPECT_EQ(picture.At(0, 1), kRedPixel);
    EXPECT_EQ(picture.At(0, 0), kBluePixel);
}

TEST(Codec, APrintShopsCmykJpegShowsItsColours) {
    // Red and green over blue and white, in inks, as Photoshop and ImageMagick store them.
    const Bitmap picture = LoadImage(TestDataFolders().front() / "quadrants_cmyk.jpg");
    EXPECT_THAT(picture.At(8, 56), LooksLike(kRedPixel));
    EXPECT_THAT(picture.At(56, 56), LooksLike(kGreenPixel));
    EXPECT_THAT(picture.At(8, 8), LooksLike(kBluePixel));
    EXPECT_THAT(picture.At(56, 8), LooksLike(kWhitePixel));
}

TEST(Codec, WhatIsCutOffHugeOrNoImageIsRefused) {
    const std::string jpeg = EncodeJpeg(Quadrants(256)), png = EncodePng(Quadrants(256));
    std::string huge = jpeg;
    // Two marker bytes, two of length and one of precision come before the size, hence the 5.
    // Height and width take two bytes each, and 0x7530 is 30,000.
    huge.replace(huge.find("\xFF\xC0") + 5, 4, "\x75\x30\x75\x30");  // Claims 30,000 x 30,000.

    const std::string cases[] = {"",
                                 "<html>",
                                 jpeg.substr(0, 20),
                                 jpeg.substr(0, jpeg.size() * 3 / 4),
                                 png.substr(0, 12),
                                 png.substr(0, png.size() / 2),
                                 huge};
    // Taken by reference, since the message works out the index of the case from its address.
    for (const std::string& bytes : cases) EXPECT_THROW(DecodeImage(bytes), ImageError) << &bytes - cases;
    EXPECT_THAT([] { LoadImage("missing.png"); },
                testing::ThrowsMessage<ImageError>(testing::HasSubstr("missing.png")));
    EXPECT_THROW(EncodePng({}), ImageError);
}

}  // namespace
}  // namespace kestu::test
