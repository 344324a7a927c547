/*
 * Runs real clips through the reader, the thumbnail maker and the transcoder and checks the
 * results by their pixels, packets and properties. WriteTestVideo makes clips whose frames carry
 * their number and whose quarters have known colours, while clips of other kinds come from the
 * ffmpeg program. Most tests write to Source and transcode to Target, both in a temporary folder.
 * Broken or foreign input has to end in a MediaError and leave no target behind.
 */
#include "engine/media/video_file.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include <fmt/core.h>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/media/audio_clip.h"
#include "engine/media/transcoder.h"
#include "engine/media/video_reader.h"
#include "support/pixels.h"
#include "support/temporary_folder.h"
#include "support/test_video.h"

namespace kestu::test {
namespace {

using namespace testing;

class VideoFiles : public Test {
protected:
    static std::vector<int> FrameNumbers(const std::filesystem::path& file) {
        // Pictures are left as stored, so that the numbers can also be read from a clip with a
        // rotation.
        VideoReader reader(file, {.Upright = false});
        std::vector<int> numbers;
        while (const auto picture = reader.Next()) numbers.push_back(FrameNumberOf(picture->Pixels));
        return numbers;
    }

    static Samples SoundOf(const std::filesystem::path& file) { return AudioClip::Decode(*ReadWholeFile(file))->Sound; }

    // The command goes through the shell, so paths in it must not contain spaces. All output is
    // read before pclose, and the exit status must be 0.
    static std::string Run(const std::string& command) {
        std::FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        // An int, because EOF lies outside the values of a byte.
        for (int c = 0; (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
        EXPECT_EQ(pclose(pipe), 0) << command;
        return output;
    }

    /// The time and the bits of each packet of the video, in the order shown.
    static std::vector<std::pair<double, double>> VideoPackets(const std::filesystem::path& file) {
        std::istringstream lines(Run(
            "ffprobe -v error -select_streams v:0 -show_entries packet=pts_time,size -of csv=p=0 " + file.string()));
        std::vector<std::pair<double, double>> packets;
        double time = 0, bytes = 0;
        // A line such as 0.5,1200 becomes 0.5 seconds and 9600 bits. The first line that does not
        // fit the pattern ends the loop.
        for (char comma = 0; lines >> time >> comma >> bytes;) packets.emplace_back(time, 8 * bytes);
        // Packets are listed in decoding order, which differs from the order shown when pictures
        // refer to later ones.
        std::ranges::sort(packets);
        return packets;
    }

    TemporaryFolder Folder;
    std::filesystem::path Source = Folder / "source.mp4", Target = Folder / "target.mp4";
};

TEST_F(VideoFiles, PropertiesAreAsStoredAndAThumbnailIsUpright) {
    // Where the red and the blue quarter end up, as shares from the bottom left.
    const std::tuple<int, Vector2, Vector2> turns[] = {{0, {0.25, 0.75}, {0.75, 0.75}},
                                                       {90, {0.75, 0.75}, {0.75, 0.25}},
                                                       {180, {0.75, 0.25}, {0.25, 0.25}},
                                                       {270, {0.25, 0.25}, {0.25, 0.75}}};
    // The stored size stays 160 x 96 for every rotation, while the thumbnail swaps its sides at 90
    // and 270. Its longer side is the given 50, and 96 * 50 / 160 makes the other 30.
    for (const auto& [rotation, red, blue] : turns) {
        SCOPED_TRACE(rotation);
        WriteTestVideo(Source, {.Rotation = rotation});
        EXPECT_THAT(ReadVideoProperties(Source),
                    FieldsAre(160, 96, rotation, DoubleNear(1, 0.03), DoubleNear(30, 0.01), "h264", "aac"));

        const Bitmap thumbnail = MakeVideoThumbnail(Source, 50);
        const Vector2 size(thumbnail.Width(), thumbnail.Height());
        EXPECT_THAT(size, IsNear(rotation % 180 == 0 ? Vector2(50, 30) : Vector2(30, 50)));
        EXPECT_THAT(thumbnail.At(red.x * size.x, red.y * size.y), LooksLike(kRedPixel));
        EXPECT_THAT(thumbnail.At(blue.x * size.x, blue.y * size.y), LooksLike(kBluePixel));
    }
    WriteTestVideo(Source);
    // 0.51 seconds is picture 15.3, so the one on show is 15. A time past the end gives the last
    // picture.
    EXPECT_EQ(FrameNumberOf(MakeVideoThumbnail(Source, 1024, 0.51)), 15);
    EXPECT_EQ(FrameNumberOf(MakeVideoThumbnail(Source, 1024, 99)), 29);
}

TEST_F(VideoFiles, TranscodingScalesAndThinsThePicturesAndKeepsTheRest) {
    WriteTestVideo(Source, {.Size = {320, 180}, .FrameRate = 60, .Rotation = 90});
    std::vector<float> progress;
    // The limits apply to the picture as stored, before its rotation. The width allows 161 x 90.6,
    // and both sides are then brought down to even numbers, 160 x 90.
    ASSERT_TRUE(Transcode(Source, Target, {.Width = 161, .Height = 91}, [&](float done) { progress.push_back(done); }));

    EXPECT_THAT(ReadVideoProperties(Target),
                FieldsAre(160, 90, 90, DoubleNear(1, 0.03), DoubleNear(30, 0.01), "h264", "aac"));
    // 60 pictures a second are thinned to 30, so each odd number drops out and none may repeat.
    std::vector<int> everySecond;
    for (int number = 0; number < 60; number += 2) everySecond.push_back(number);
    EXPECT_EQ(FrameNumbers(Target), everySecond);
    EXPECT_THAT(MakeVideoThumbnail(Target, 160).At(70, 120), LooksLike(kRedPixel));
    // Equal to the last sample, which sound encoded a second time would not be. A plain comparison
    // also keeps a failure from printing thousands of samples.
    EXPECT_TRUE(SoundOf(Target) == SoundOf(Source));
    EXPECT_GT(progress.size(), 10u);
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(progress.back(), 1);

    // 24 pictures a second are below the limit and must not be filled up to 30, and a clip without
    // sound gets none.
    WriteTestVideo(Source, {.FrameRate = 24, .HasSound = false});
    ASSERT_TRUE(Transcode(Source, Target, {.Width = 160, .Height = 96}));
    EXPECT_EQ(FrameNumbers(Target), FrameNumbers(Source));
    EXPECT_EQ(ReadVideoProperties(Target).SoundCodec, "");
}

TEST_F(VideoFiles, HdrIsToneMappedToSdrAndTaggedSo) {
    const auto sdr = Folder / "sdr.mp4";
    Run(
        fmt::format("ffmpeg -v error -f lavfi -i smptebars=size=320x180:rate=30:duration=0.5 -pix_fmt yuv420p "
                    "-color_primaries bt709 -color_trc bt709 -colorspace bt709 {}",
                    sdr.string()));
    // The same picture that never was HDR serves as the measure for both transfer curves.
    const Bitmap expected = MakeVideoThumbnail(sdr, 320);
    for (const char* transfer : {"arib-std-b67", "smpte2084"}) {
        SCOPED_TRACE(transfer);
        // As a phone records it: 10-bit HEVC in BT.2020, with diffuse white as bright as HDR has it.
        Run(
            fmt::format("ffmpeg -v error -y -i {} -vf zscale=t={}:p=bt2020:m=bt2020nc:npl=203,format=yuv420p10le "
                        "-c:v libx265 -crf 12 -x265-params log-level=error -color_primaries bt2020 -color_trc {} "
                        "-colorspace bt2020nc {}",
                        sdr.string(), transfer, transfer, Source.string()));
        ASSERT_TRUE(Transcode(Source, Target, {.Width = 320, .Height = 180}));

        // The three tags have the same value, so the order in which ffprobe prints them does not
        // matter. The clip has one stream, hence one line.
        EXPECT_EQ(Run("ffprobe -v error -show_entries stream=color_primaries,color_transfer,color_space -of csv=p=0 " +
                      Target.string()),
                  "bt709,bt709,bt709\n");
        // The seven bars at the top, from grey to blue, in what was written and in a thumbnail of the original.
        for (const Bitmap& seen : {MakeVideoThumbnail(Target, 320), MakeVideoThumbnail(Source, 320)}) {
            for (int bar = 0; bar < 7; ++bar) {
                // The middle of each bar, from 22 for the first to 297 for the last, keeps clear
                // of blurred edges. Rows count from the bottom, so 150 of 180 lies well within the
                // tall bars at the top.
                const int x = (2 * bar + 1) * 320 / 14, y = 150;
                EXPECT_LE(Difference(seen.At(x, y), expected.At(x, y)), 20)
                    << bar << ": " << testing::PrintToString(seen.At(x, y)) << " for "
                    << testing::PrintToString(expected.At(x, y));
            }
        }
        // Of sides that 4:2:0 cannot have.
        EXPECT_LE(Difference(MakeVideoThumbnail(Source, 51).At(2, 25), expected.At(10, 150)), 20);
    }
}

TEST_F(VideoFiles, DiffuseWhiteOfHdrIsSdrWhite) {
    // In 10-bit codes of limited range: black; diffuse white, which is HLG's 75% and PQ's 203 nits; and brighter.
    const std::tuple<const char*, int, int> levels[] = {{"arib-std-b67", 64, 0},    {"arib-std-b67", 721, 255},
                                                        {"arib-std-b67", 940, 255}, {"smpte2084", 64, 0},
                                                        {"smpte2084", 575, 255},    {"smpte2084", 723, 255}};
    // Limited range runs from 64 to 940, so 721 is (721 - 64) / 876 = 0.75 of it. Whatever is
    // brighter than diffuse white must stay at 255 and not darken the white below it.
    for (const auto& [transfer, code, expected] : levels) {
        SCOPED_TRACE(fmt::format("{} at {}", transfer, code));
        const auto clip = Folder / "level.mkv";
        // Lossless, so that the codes are those decoded.
        Run(
            fmt::format("ffmpeg -v error -y -f lavfi -i color=black:s=64x32:d=0.1,format=yuv420p10le,"
                        "geq=lum={}:cb=512:cr=512 -c:v ffv1 -color_primaries bt2020 -color_trc {} -colorspace bt2020nc "
                        "-color_range tv {}",
                        code, transfer, clip.string()));
        // The lambda is called on the spot, so the list holds two pixels: one from the HDR clip
        // itself and one from its transcoded copy. Both ways must agree on black and white.
        for (const Pixel pixel : {MakeVideoThumbnail(clip, 64).At(32, 16), [&] {
                                      EXPECT_TRUE(Transcode(clip, Target, {.Width = 64, .Height = 32}));
                                      return MakeVideoThumbnail(Target, 64).At(32, 16);
                                  }()}) {
            const auto grey = static_cast<std::uint8_t>(expected);
            EXPECT_THAT(pixel, LooksLike(Pixel{grey, grey, grey, 255}));
        }
    }
}

TEST_F(VideoFiles, HdrColoursArePreparedOncePerSetAndMappedByThreadsKeptForTheClip) {
    // Returns the ids of this process's threads that bear the mapper's name, as Linux lists them.
    // Comparing ids rather than counts shows whether the same threads are still there.
    const auto mappers = [] {
        std::set<std::string> threads;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
            // The kernel ends the name with a newline. A thread may finish between the listing and
            // the reading, and then counts as having no name.
            if (ReadWholeFile(task.path() / "comm").value_or("") == "tone mapper\n")
                threads.insert(task.path().filename());
        }
        return threads;
    };
    // Declared before the redirect, so that it outlives the callback that writes to it.
    std::vector<std::string> made;
    const LogRedirect log([&](LogLevel /*level*/, const std::string& line) {
        if (line.starts_with("Tone-mapping table made")) made.push_back(line);
    });
    // Each of a peak of its own, so that nothing before, nor this test run before, has prepared its colours.
    static int runs = 0;
    // A first run takes the peaks 1234 and 1235, and a repeat within the same process takes 1236
    // and 1237.
    const int first = 1234 + 2 * runs++, second = first + 1;
    for (const int peak : {first, second}) {
        Run(
            fmt::format("ffmpeg -v error -y -f lavfi -i testsrc2=size=160x96:rate=30:duration=1,format=yuv420p10le "
                        "-c:v libx265 -x265-params log-level=error:max-cll={},400 -color_primaries bt2020 "
                        "-color_trc smpte2084 -colorspace bt2020nc {}/{}.mp4",
                        peak, Folder.Path().string(), peak));
    }
    const auto clip = Folder / fmt::format("{}.mp4", first);
    {
        // Lives only to the end of this block, because the check after it expects the mapper
        // threads to have gone with the reader.
        VideoReader player(clip);
        ASSERT_TRUE(player.Next());
        const auto threads = mappers();
        EXPECT_FALSE(threads.empty());
        // A thumbnail and a compression of the same clip while it plays.
        MakeVideoThumbnail(clip, 64);
        ASSERT_TRUE(Transcode(clip, Target, {.Width = 160, .Height = 96}));
        // Together with the picture read above these are all 30 of the clip. Its threads must last
        // to the end, and those of the thumbnail and the transcoding must be gone by then.
        for (int picture = 1; picture < 30; ++picture) ASSERT_TRUE(player.Next());
        EXPECT_EQ(mappers(), threads);
    }
    EXPECT_THAT(mappers(), IsEmpty());
    MakeVideoThumbnail(clip, 64);
    MakeVideoThumbnail(Folder / fmt::format("{}.mp4", second), 64);
    // The first clip was opened four times, by the reader, the transcoder and two thumbnails, yet
    // its table was made once.
    EXPECT_THAT(made, ElementsAre(HasSubstr(fmt::format("{} nits", first)), HasSubstr(fmt::format("{} nits", second))));
}

TEST_F(VideoFiles, TheVideoStaysBelowTheSourcesRateAndNoSecondPassesItsCeiling) {
    // Noisy, so that more bits would be spent if they could. All but the last are of far fewer bits than the format's
    // 2.5 Mbit/s, with more for the sound than for the video. Of them only MP4 gives its video's own rate, and Vorbis
    // is encoded anew.
    const std::tuple<const char*, const char*, int> clips[] = {
        {"mp4", "-c:v libx264 -preset ultrafast -b:v 150k -c:a aac -b:a 256k", 2'500'000},
        {"webm", "-c:v libvpx-vp9 -deadline realtime -cpu-used 8 -b:v 150k -c:a libopus -b:a 256k", 2'500'000},
        {"mkv", "-c:v libx264 -preset ultrafast -b:v 150k -c:a aac -b:a 256k", 2'500'000},
        {"mkv", "-c:v libx264 -preset ultrafast -b:v 150k -c:a libvorbis", 2'500'000},
        {"mp4", "-c:v libx264 -preset ultrafast -crf 8 -c:a aac", 600'000}};
    for (const auto& [container, codecs, formatRate] : clips) {
        SCOPED_TRACE(codecs);
        const auto source = Folder / fmt::format("source.{}", container);
        Run(
            fmt::format("ffmpeg -v error -y -f lavfi -i testsrc2=size=640x360:rate=30:duration=3,noise=alls=10:allf=t "
                        "-f lavfi -i sine=d=3 {} {}",
                        codecs, source.string()));
        ASSERT_TRUE(Transcode(source, Target, {.Width = 640, .Height = 360, .BitRate = formatRate}));
        // A copy larger than its source would defeat the purpose, even where the sound has to be
        // encoded again.
        EXPECT_LT(file_size(Target), file_size(source));

        // Only the packets of the video are counted. A rate taken from the whole file would
        // include the sound, 150k + 256k, and set the ceiling far too high.
        const auto original = VideoPackets(source);
        double bits = 0;
        for (const auto& packet : original) bits += packet.second;
        // The last packet's time is its start, so 1/30 is added for the time it is shown: 90
        // pictures run from 0 to 2.967 and last 3 seconds. 450,000 bits would thus make 150,000 a
        // second.
        const double ceiling =
            std::min<double>(formatRate, bits / (original.back().first - original.front().first + 1. / 30));
        // Of every second that starts at a picture.
        const auto written = VideoPackets(Target);
        double busiest = 0;
        for (auto from = written.begin(); from != written.end(); ++from) {
            double second = 0;
            // The small margin keeps out the picture that starts exactly one second later, which
            // rounded times could let in, so a window holds 30 pictures and not 31. Windows near
            // the end are shorter and can only come out lower.
            for (auto packet = from; packet != written.end() && packet->first < from->first + 1 - 1e-3; ++packet)
                second += packet->second;
            busiest = std::max(busiest, second);
        }
        EXPECT_LE(busiest, ceiling);
        // Staying below the ceiling by starving the picture does not count either.
        EXPECT_GT(busiest, ceiling / 2);
    }
}

TEST_F(VideoFiles, SoundThatMp4CannotHoldIsEncodedAnew) {
    const auto other = Folder / "other.avi";
    const std::string make =
        "ffmpeg -v error -f lavfi -i color=red:99x57:25:d=1 -f lavfi -i sine=r=22050:d=1 "
        "-c:v mjpeg -c:a pcm_s16le " +
        other.string();
    ASSERT_EQ(std::system(make.c_str()), 0);
    // Both sides are odd, which the encoded picture cannot have, so 99 x 57 becomes 98 x 56.
    ASSERT_TRUE(Transcode(other, Target, {.Width = 99, .Height = 57}));

    EXPECT_THAT(ReadVideoProperties(Target), FieldsAre(98, 56, 0, DoubleNear(1, 0.03), _, "h264", "aac"));
    // The last column of the bottom row, where a side cut down wrongly would show a stray edge.
    EXPECT_THAT(MakeVideoThumbnail(Target, 98).At(97, 0), LooksLike(kRedPixel));
    const Samples sound = SoundOf(Target);
    // One second at the mixer's rate and channels, although the source is at 22,050 a second. The
    // tolerance covers what the encoder adds at either end.
    EXPECT_NEAR(sound.size(), kSampleRate * kSoundChannels, 3000);
    EXPECT_GT(std::ranges::max(sound), 2000);
}

TEST_F(VideoFiles, AStoppedTranscodingLeavesNothingAndNoneTouchesItsSource) {
    WriteTestVideo(Source);
    const auto before = ReadWholeFile(Source);
    std::stop_source stop;
    // Asks to stop at the first report of progress. Stopping is no error, so the call returns
    // false instead of throwing, but the half-written file must be removed.
    EXPECT_FALSE(Transcode(Source, Target, {160, 96}, [&](float) { stop.request_stop(); }, stop.get_token()));
    EXPECT_FALSE(exists(Target));
    // Opening the target for writing would empty the source, so equal paths have to be refused
    // before that. The comparison of bytes at the end proves it.
    EXPECT_THROW(Transcode(Source, Source, {160, 96}), MediaError);
    EXPECT_THROW(Transcode(Source, Folder / "no/such/folder.mp4", {160, 96}), MediaError);
    EXPECT_EQ(ReadWholeFile(Source), before);
}

TEST_F(VideoFiles, ADamagedVideoWorksOrFailsCleanly) {
    WriteTestVideo(Source, {.Seconds = 0.2});
    const std::string video = *ReadWholeFile(Source);
    // The fixed seed makes the damage the same in each run, so a failure can be repeated.
    std::mt19937 random(1);
    int transcoded = 0;
    for (int round = 0; round < 16; ++round) {
        std::string damaged = video;
        // Each round starts from the intact bytes and overwrites up to 12 of them, so damage does
        // not add up over the rounds.
        for (int hit = 0; hit < 12; ++hit) damaged[random() % damaged.size()] = static_cast<char>(random());
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is read.
        std::ofstream(Source) << damaged;
        try {
            // Counts the rounds that succeed. The first MediaError skips the other calls of its
            // round, and an exception of another type fails the test.
            transcoded += Transcode(Source, Target, {32, 32});
            MakeVideoThumbnail(Source, 64, 0.1);
            AudioClip::Decode(damaged);
        } catch (const MediaError&) {
        }
    }
    // If each round were refused at the start, the decoders would never have met damaged data.
    EXPECT_GT(transcoded, 0);
}

TEST_F(VideoFiles, WhatIsNoVideoOrNamesAnotherFileIsRefused) {
    // The script and the list below name this intact clip in the same folder. A reader that
    // followed them would succeed and so fail the test.
    WriteTestVideo(Source);
    const std::string video = *ReadWholeFile(Source);
    const std::pair<const char*, std::string> files[] = {
        {"empty.mp4", ""},
        {"text.mp4", std::string(5000, 'x')},
        {"index_only.mp4", video.substr(0, video.find("mdat") + 4)},
        {"script.mp4", "ffconcat version 1.0\nfile source.mp4\n"},
        {"list.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nsource.mp4\n#EXT-X-ENDLIST\n"}};
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        std::ofstream(Folder / name) << bytes;
        EXPECT_THROW(MakeVideoThumbnail(Folder / name, 64), MediaError);
        EXPECT_THROW(Transcode(Folder / name, Target, {160, 96}), MediaError);
        EXPECT_THROW(AudioClip::Decode(bytes), MediaError);
        // Checked for each file, since a target created before the input was found unusable would
        // remain.
        EXPECT_FALSE(exists(Target));
    }
    EXPECT_THROW(ReadVideoProperties(Folder / "missing.mp4"), MediaError);
}

}  // namespace

}  // namespace kestu::test
