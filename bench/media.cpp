// What compressing a video costs, beside the ffmpeg command and in HDR; what small clips of other containers come to
// once compressed; what a thumbnail of an HDR clip costs beside its SDR twin's; and what a playing video's frame costs
// to decode.

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "engine/media/transcoder.h"
#include "engine/media/video_file.h"
#include "engine/media/video_reader.h"
#include "figures.h"

namespace {

void RunFfmpeg(const std::string& arguments) {
    if (std::system(("ffmpeg -v error -y " + arguments).c_str()) != 0) throw std::runtime_error("ffmpeg has failed.");
}

}  // namespace

int main() {
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("kestu-bench-{}", getpid());
    create_directory(folder);
    current_path(folder);
    RunFfmpeg(
        "-f lavfi -i testsrc2=1920x1080:30:10,noise=alls=8:allf=t -f lavfi -i sine=d=10 -preset veryfast "
        "-b:v 16M source.mp4");

    // In turns, so that whatever else the machine does weighs on both.
    std::vector<std::pair<double, double>> ratiosAndTimes;
    for (int run = 0; run < 5; ++run) {
        const double ours =
            MillisecondsOf([] { kestu::Transcode("source.mp4", "ours.mp4", {.Width = 1280, .Height = 720}); });
        const double theirs = MillisecondsOf([] {
            RunFfmpeg(
                "-i source.mp4 -s 1280x720 -preset veryfast -b:v 2500k -r 30 -g 150 -c:a copy "
                "-movflags faststart theirs.mp4");
        });
        ratiosAndTimes.emplace_back(ours / theirs, ours);
    }
    std::ranges::sort(ratiosAndTimes);
    const auto [ratio, time] = ratiosAndTimes[ratiosAndTimes.size() / 2];
    Report("media.transcode_10s_1080p", time, "ms");
    Report("media.transcode_against_ffmpeg", ratio, "x", AtMost(1.2));

    // The same clip as a phone records it in HDR, which is tone-mapped on the way.
    RunFfmpeg(
        "-i source.mp4 -vf "
        "zscale=tin=bt709:pin=bt709:min=bt709:t=arib-std-b67:p=bt2020:m=bt2020nc:npl=203,format=yuv420p10le "
        "-c:v libx265 -preset ultrafast -b:v 16M -x265-params log-level=error -color_primaries bt2020 "
        "-color_trc arib-std-b67 -colorspace bt2020nc -c:a copy hdr.mp4");
    // Thumbnails of the HDR clip and of its SDR twin, which differs from it in nothing but its colours. The first HDR
    // one of a run also prepares them, and comes before anything else of HDR; the others are as every later one.
    RunFfmpeg(
        "-i source.mp4 -c:v libx265 -preset ultrafast -b:v 16M -x265-params log-level=error -pix_fmt yuv420p "
        "-color_primaries bt709 -color_trc bt709 -colorspace bt709 -c:a copy sdr.mp4");
    Report("media.thumbnail_1080p_hdr_first", MillisecondsOf([] { kestu::MakeVideoThumbnail("hdr.mp4", 1024); }), "ms");
    std::vector<std::pair<double, double>> thumbnailRatiosAndTimes;
    for (int run = 0; run < 9; ++run) {
        const double hdr = MillisecondsOf([] { kestu::MakeVideoThumbnail("hdr.mp4", 1024); });
        const double sdr = MillisecondsOf([] { kestu::MakeVideoThumbnail("sdr.mp4", 1024); });
        thumbnailRatiosAndTimes.emplace_back(hdr / sdr, hdr);
    }
    std::ranges::sort(thumbnailRatiosAndTimes);
    const auto [thumbnailRatio, thumbnailTime] = thumbnailRatiosAndTimes[thumbnailRatiosAndTimes.size() / 2];
    Report("media.thumbnail_1080p_hdr", thumbnailTime, "ms");
    Report("media.thumbnail_hdr_against_sdr", thumbnailRatio, "x", AtMost(1.5));

    // Compressed in turns with the SDR one.
    std::vector<std::pair<double, double>> hdrRatiosAndTimes;
    for (int run = 0; run < 5; ++run) {
        const double hdr =
            MillisecondsOf([] { kestu::Transcode("hdr.mp4", "ours.mp4", {.Width = 1280, .Height = 720}); });
        const double sdr =
            MillisecondsOf([] { kestu::Transcode("source.mp4", "ours.mp4", {.Width = 1280, .Height = 720}); });
        hdrRatiosAndTimes.emplace_back(hdr / sdr, hdr);
    }
    std::ranges::sort(hdrRatiosAndTimes);
    const auto [hdrRatio, hdrTime] = hdrRatiosAndTimes[hdrRatiosAndTimes.size() / 2];
    Report("media.transcode_10s_1080p_hdr", hdrTime, "ms");
    Report("media.transcode_hdr_against_sdr", hdrRatio, "x", AtMost(1.5));

    // Small clips, of fewer bits than the format's, whose containers say nothing of their video's own rate.
    const std::pair<const char*, const char*> smallClips[] = {
        {"webm", "-c:v libvpx-vp9 -deadline realtime -cpu-used 8 -b:v 300k -c:a libopus -b:a 96k"},
        {"mkv", "-c:v libx264 -preset ultrafast -b:v 300k -c:a aac -b:a 128k"}};
    for (const auto& [container, codecs] : smallClips) {
        const std::string small = fmt::format("small.{}", container);
        RunFfmpeg(fmt::format("-f lavfi -i testsrc2=640x360:30:5,noise=alls=30:allf=t -f lavfi -i sine=d=5 {} {}",
                              codecs, small));
        kestu::Transcode(small, "small.mp4", {.Width = 640, .Height = 360});
        Report(fmt::format("media.compressed_small_{}_against_source", container),
               static_cast<double>(file_size(std::filesystem::path("small.mp4"))) /
                   file_size(std::filesystem::path(small)),
               "x", AtMost(1));
    }

    kestu::VideoReader reader(std::filesystem::path("ours.mp4"));
    ReportTime("media.decode_720p_picture", 250, [&] { reader.Next(); });
    kestu::VideoReader hdrReader(std::filesystem::path("hdr.mp4"));
    ReportTime("media.decode_1080p_hdr_picture", 250, [&] { hdrReader.Next(); });
    remove_all(folder);
}
