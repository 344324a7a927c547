/*
 * Writes videos whose frames carry their own number as black and white bands, so that a test can
 * tell from a decoded picture which frame it is. `NumberedFrame` draws the bands and
 * `FrameNumberOf` reads them back; both must agree on the number of bits and on their order,
 * lowest bit at the left.
 */
#include "support/test_video.h"

#include <cmath>
#include <numbers>

#include "support/pixels.h"

namespace kestu::test {
namespace {

constexpr int kBits = 8;

Bitmap NumberedFrame(Vector2Int size, int number) {
    Bitmap frame(size.x, size.y);
    for (int x = 0; x < size.x; ++x) {
        // At a width of 160 each bit gets 20 columns: column 45 gives 45 * 8 / 160 = 2, so it
        // shows bit 2.
        frame.At(x, 0) = (number >> (x * kBits / size.x) & 1) != 0 ? kWhitePixel : kBlackPixel;
        frame.At(x, size.y - 1) = x < size.x / 2 ? kRedPixel : kBluePixel;
    }
    // Only the two outermost rows are drawn; the rest copy the one for their half.
    for (int y = 1; y < size.y - 1; ++y)
        std::ranges::copy(frame.Row(y < size.y / 2 ? 0 : size.y - 1), frame.Row(y).begin());
    return frame;
}

}  // namespace

void WriteTestVideo(const std::filesystem::path& file, const TestVideo& video) {
    create_directories(file.parent_path());
    VideoWriter writer(file, {.Width = video.Size.x, .Height = video.Size.y, .FrameRate = video.FrameRate},
                       {.HasSound = video.HasSound, .Rotation = video.Rotation});
    if (video.HasSound) {
        const Samples tone = Tone(video.Seconds / 2);
        // As many zero samples as the tone has, so that the tone starts halfway.
        writer.AddSound(Samples(tone.size()));
        writer.AddSound(tone);
    }
    for (int number = 0; number < std::lround(video.Seconds * video.FrameRate); ++number)
        writer.AddPicture(NumberedFrame(video.Size, number));
    writer.Finish();
}

int FrameNumberOf(const Bitmap& picture) {
    int number = 0;
    // Reads the middle of each band, away from edges that scaling and compression blur. At a width
    // of 160, bit 2 is read at 5 * 160 / 16 = 50, within columns 40 to 59.
    for (int bit = 0; bit < kBits; ++bit)
        number |= (picture.At((2 * bit + 1) * picture.Width() / (2 * kBits), picture.Height() / 4).G > 127) << bit;
    return number;
}

Samples Tone(double seconds) {
    Samples tone;
    for (int i = 0; i < std::lround(seconds * kSampleRate); ++i) {
        const double wave = std::sin(2 * std::numbers::pi * 1000 * i / kSampleRate);
        // The channels are interleaved, so each value goes in once per channel.
        tone.insert(tone.end(), kSoundChannels, static_cast<std::int16_t>(10'000 * wave));
    }
    return tone;
}

}  // namespace kestu::test
