/*
 * Turns a video into a smaller MP4 through the Android transcoder. CompressVideo checks the file
 * and starts a coroutine, which measures the video, picks a target size and hands both paths to
 * the transcoder. From then on the result travels through VideoCompressorProxy, which brings the
 * transcoder's events back to the main thread and ends in ReportFinished. Errors thrown while the
 * Java side is being set up take that same route, so the caller has one place to learn of them.
 */
#include "screens/compression/video_compressor.h"

#include <chrono>

#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "platform/media_files.h"
#include "platform/user_folders.h"
#include "screens/compression/video_compressor_proxy.h"

namespace kestu::screens {

namespace VideoCompressor {
namespace {

using platform::JavaBridge;
using platform::JavaRef;

// In bits per second, as MediaFormat's KEY_BIT_RATE counts them: a minute of video comes to about
// 19 MB.
constexpr int kBitRate = 2'500'000;

// Held in Statics and shared by the compressions. Context must stay declared before
// MediaTransformer, whose initializer uses it.
struct JavaSide {
    JavaRef Context = JavaBridge::Current().FindClass(platform::kPlayerClass)->Get<JavaRef>("currentActivity");
    JavaRef MediaTransformer = JavaBridge::Current().New("com.linkedin.android.litr.MediaTransformer", {Context});
};

/// The local time in units of 100 ns since the start of year 1. From the real clock: the engine's stands still within
/// a frame, and would give two compressions one file.
std::string NewRequestId() {
    using namespace std::chrono;
    using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto now = system_clock::now();
    const std::time_t time = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&time, &local);
    // The offset from UTC is added before the subtraction to make the count local. One second is
    // 10,000,000 ticks, so midnight on 1 January 1970 in a UTC zone gives 621355968000000000.
    return std::to_string((floor<Ticks>(now) + seconds(local.tm_gmtoff) - sys_days(1y / January / 1)).count());
}

// Describes the H.264 video to be made. The key strings are read from MediaFormat's own constants.
// With 30 frames a second and a key frame every 5 seconds, there is one key frame in 150 frames.
JavaRef NewVideoFormat(Vector2Int size, int bitRate) {
    constexpr const char* kClass = "android.media.MediaFormat";
    constexpr int kSurfaceColorFormat = 0x7F000789;
    const JavaRef keys = JavaBridge::Current().FindClass(kClass), format = JavaBridge::Current().New(kClass);
    format->Call("setString", {keys->Get<std::string>("KEY_MIME"), "video/avc"});
    for (const auto& [key, value] : {std::pair{"KEY_WIDTH", size.x},
                                     {"KEY_HEIGHT", size.y},
                                     {"KEY_BIT_RATE", bitRate},
                                     {"KEY_I_FRAME_INTERVAL", 5},
                                     {"KEY_FRAME_RATE", 30},
                                     {"KEY_COLOR_FORMAT", kSurfaceColorFormat}}) {
        format->Call("setInteger", {keys->Get<std::string>(key), value});
    }
    return format;
}

void CompressVideoAndroid(const std::filesystem::path& sourcePath, CompressionFinishedCallback finishedCallback,
                          CompressionProgressCallback progressCallback, Vector2Int targetSize, int targetBitrate) {
    const std::string requestId = NewRequestId();
    const auto outputPath = platform::UserFolders::Current().Cache / (requestId + ".mp4");
    // Built outside the try block, because the handler below needs it to report a failure.
    const VideoCompressorProxy proxy(outputPath, std::move(finishedCallback), std::move(progressCallback));
    try {
        std::filesystem::create_directories(outputPath.parent_path());
        JavaBridge& java = JavaBridge::Current();
        const JavaRef format = NewVideoFormat(targetSize, targetBitrate);
        const JavaRef input = java.FindClass("android.net.Uri")->Call("parse", {sourcePath.string()});
        const JavaRef listener = java.NewProxy("com.linkedin.android.litr.TransformationListener", proxy);
        const JavaRef sameAudio, defaultOptions;
        Statics::Get<JavaSide>().MediaTransformer->Call(
            "transform", {requestId, input, outputPath.string(), format, sameAudio, listener, defaultOptions});
    } catch (const std::exception& error) {
        // Has the shape of a transcoder event, with the id first and the cause second. The
        // finished callback therefore runs in a later frame with no file, and not inside this
        // call.
        proxy("onError", {requestId, error.what(), {}});
    }
}

// The parameters are taken by value because the coroutine goes on after its caller's variables are
// gone.
Task<> MeasureAndCompress(std::filesystem::path videoPath, CompressionFinishedCallback finishedCallback,
                          CompressionProgressCallback progressCallback) {
    const VideoProperties video = co_await platform::GetVideoProperties(videoPath);
    CompressVideoAndroid(videoPath, finishedCallback, progressCallback,
                         CalculateWidthAndHeight({video.Width, video.Height}), kBitRate);
}

}  // namespace

void CompressVideo(const std::filesystem::path& videoPath, CompressionFinishedCallback finishedCallback,
                   CompressionProgressCallback progressCallback) {
    // Checked before the coroutine starts, so that the exception reaches the caller directly. A
    // folder is refused too.
    if (!std::filesystem::is_regular_file(videoPath))
        throw std::runtime_error("File not found at " + videoPath.string());
    Log("Compressing video: {}, initial size: {}", videoPath.string(), std::filesystem::file_size(videoPath));
    MeasureAndCompress(videoPath, std::move(finishedCallback), std::move(progressCallback));
}

// The longer side decides: from 1920 up it becomes 1280, from 1280 to 1919 it becomes 960, and
// below that the size is kept. So 1920x1080 gives 1280x720, 1080x1920 gives 720x1280, and 1280x720
// gives 960x540. A zero side is caught first, since the ratio divides by the height.
Vector2Int CalculateWidthAndHeight(Vector2Int size) {
    if (size.x == 0 || size.y == 0) return {1280, 720};
    const float ratio = static_cast<float>(size.x) / static_cast<float>(size.y);
    Log("Calculate Video Dimensions: {} x {} {} (Initial)", size.x, size.y, ratio);
    if (const int longer = std::max(size.x, size.y); longer >= 1280) {
        const float side = longer >= 1920 ? 1280 : 960;
        size = RoundToEven(ratio >= 1 ? Vector2(side, side / ratio) : Vector2(ratio * side, side));
    }
    Log("Calculate Video Dimensions: {} x {} (Target)", size.x, size.y);
    return size;
}

void ReportFinished(const CompressionFinishedCallback& callback, const std::filesystem::path& copy) {
    if (copy.empty()) return callback(std::nullopt);
    std::error_code missing;
    // The overload with an error code does not throw, so a file that cannot be measured is logged
    // as 0 and the callback still gets its path.
    const auto size = std::filesystem::file_size(copy, missing);
    Log("Compressed video: {}, compressed size: {}", copy.string(), missing ? 0 : size);
    callback(copy);
}

}  // namespace VideoCompressor

}  // namespace kestu::screens
